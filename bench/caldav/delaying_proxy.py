#!/usr/bin/env python3
"""A TCP proxy on 127.0.0.1 that holds back every byte for a fixed time in
each direction, so that a server on this machine answers as one far away
does: a round trip takes twice the delay, and however many connections or
requests are open at once, each waits the same.

It listens on a free port, prints that port on the first line of standard
output, and runs until standard input closes.

Usage: delaying_proxy.py <server port> <milliseconds each way>
"""
import asyncio
import socket
import sys

server_port = int(sys.argv[1])
delay = float(sys.argv[2]) / 1000.0


# The tasks of open connections: the event loop alone keeps no task alive.
running = set()


def keep(task):
    running.add(task)
    task.add_done_callback(running.discard)
    return task


async def carry(reader, writer):
    """Passes what `reader` receives on to `writer`, each piece `delay` after it came."""
    loop = asyncio.get_running_loop()
    pieces = asyncio.Queue()

    async def receive():
        while True:
            try:
                data = await reader.read(65536)
            except (ConnectionError, OSError):
                data = b""
            await pieces.put((loop.time() + delay, data))
            if not data:
                return

    receiving = keep(asyncio.ensure_future(receive()))
    try:
        while True:
            due, data = await pieces.get()
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if not data:
                if writer.can_write_eof():
                    writer.write_eof()
                return
            writer.write(data)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        receiving.cancel()


def send_at_once(writer):
    """No waiting to fill a packet: a piece goes out when it is due."""
    writer.get_extra_info("socket").setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)


async def connection(client_reader, client_writer):
    keep(asyncio.current_task())
    try:
        server_reader, server_writer = await asyncio.open_connection("127.0.0.1", server_port)
    except OSError:
        client_writer.close()
        return
    send_at_once(client_writer)
    send_at_once(server_writer)
    try:
        await asyncio.gather(carry(client_reader, server_writer), carry(server_reader, client_writer))
    finally:
        server_writer.close()
        client_writer.close()


async def main():
    listener = await asyncio.start_server(connection, "127.0.0.1", 0)
    print(listener.sockets[0].getsockname()[1], flush=True)
    loop = asyncio.get_running_loop()
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(main())
