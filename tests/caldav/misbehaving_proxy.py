#!/usr/bin/env python3
"""A web proxy for the CalDAV tests, in front of a real CalDAV server.

It listens on 127.0.0.1 on two free ports (printed on the first line of
standard output) and passes every request on to the server, except where a
rule says it misbehaves: answer with a redirect, answer with more than any
client should read, answer slowly, never answer, or rewrite the hrefs in the
server's answer. It logs every request it receives.

Control, on either port (never logged, never passed on):
  PUT /__proxy__/rules   body: a JSON list of rules; clears the log
  GET /__proxy__/log     the requests received since, as a JSON list
  GET /__proxy__/busy    how many other connections are open, as a JSON number:
                         0 once every request received has been passed on
                         and answered, or its client has gone

A rule: {"method": "PUT", "path": "/alice/cal/", ...} matches a request with
that method whose path starts with "path" (and whose Host header is "host",
and whose body holds "body", when given), after leaving the first "after" such requests to the later rules
(default: none), at most "times" times (default: always). It first holds the
request back for "hold" seconds, when given, and then does one of (or passes
it on):
  "redirect": 301, "location": "..."     answer with that status and Location
  "status": 500                          answer with that status, passing nothing on
  "oversize": "declared" | "endless"     a 207 answer that never ends, with or
                                         without a huge Content-Length
  "trickle": seconds                     the server's answer, sent in small
                                         pieces spread over that many seconds
  "silent": true                         no answer; wait until the client leaves
  "rewrite": ["from", "to"]              the server's answer with every
                                         occurrence of "from" replaced
  "rewrite_re": ["pattern", "to"]        the same with a regular expression
                                         (Python's re.sub, "." matching newlines)
  "drip": seconds                        the server's answer one byte at a
                                         time, that many seconds apart

Usage: misbehaving_proxy.py <server port>
"""
import http.client
import http.server
import json
import re
import select
import socket
import sys
import threading
import time

upstream_port = int(sys.argv[1])
lock = threading.Lock()
rules = []
used = []
log = []
connections = 0  # accepted and not yet closed, the asking one among them


def take_rule(method, path, host, body):
    with lock:
        for index, rule in enumerate(rules):
            if rule.get("method", method) != method or not path.startswith(rule.get("path", "")):
                continue
            if "host" in rule and rule["host"] != host:
                continue
            if "body" in rule and rule["body"].encode() not in body:
                continue
            if "times" in rule and used[index] >= rule["times"] + rule.get("after", 0):
                continue
            used[index] += 1
            if used[index] <= rule.get("after", 0):
                continue
            return rule
    return None


class Proxy(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.handle_request
        raise AttributeError(name)

    def handle_request(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if self.path.startswith("/__proxy__/"):
            return self.control(body)
        host = self.headers.get("Host", "")
        entry = {
            "method": self.command,
            "host": host,
            "port": self.server.server_address[1],
            "path": self.path,
            "auth": "Authorization" in self.headers,
            "depth": self.headers.get("Depth"),
            "body": body.decode("utf-8", "replace"),
        }
        with lock:
            log.append(entry)
        rule = take_rule(self.command, self.path, host, body)
        if rule is None:
            return self.forward(body)
        if "hold" in rule:
            time.sleep(float(rule["hold"]))
        if "redirect" in rule:
            return self.answer(rule["redirect"], b"", {"Location": rule["location"]})
        if "status" in rule:
            return self.answer(rule["status"], b"")
        if "oversize" in rule:
            return self.oversize(rule["oversize"] == "declared")
        if "silent" in rule:
            return self.wait_for_client_to_leave()
        if "trickle" in rule:
            status, headers, data = self.ask_server(body)
            return self.trickle(status, data, headers, float(rule["trickle"]))
        if "rewrite" in rule:
            status, headers, data = self.ask_server(body)
            old, new = (part.encode() for part in rule["rewrite"])
            return self.answer(status, data.replace(old, new), headers)
        if "rewrite_re" in rule:
            status, headers, data = self.ask_server(body)
            pattern, new = (part.encode() for part in rule["rewrite_re"])
            return self.answer(status, re.sub(pattern, new, data, flags=re.DOTALL), headers)
        if "drip" in rule:
            status, headers, data = self.ask_server(body)
            return self.drip(status, data, headers, float(rule["drip"]))
        return self.forward(body)

    def control(self, body):
        global rules, used
        if self.command == "PUT" and self.path == "/__proxy__/rules":
            with lock:
                rules = json.loads(body or b"[]")
                used = [0] * len(rules)
                log.clear()
            return self.answer(204, b"")
        with lock:
            text = json.dumps(connections - 1 if self.path == "/__proxy__/busy" else log).encode()
        return self.answer(200, text, {"Content-Type": "application/json"})

    def ask_server(self, body):
        connection = http.client.HTTPConnection("127.0.0.1", upstream_port, timeout=60)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection", "content-length")}
        connection.request(self.command, self.path, body=body, headers=headers)
        reply = connection.getresponse()
        data = reply.read()
        kept = {k: v for k, v in reply.getheaders()
                if k.lower() not in ("connection", "content-length", "transfer-encoding")}
        connection.close()
        return reply.status, kept, data

    def forward(self, body):
        status, headers, data = self.ask_server(body)
        self.answer(status, data, headers)

    def answer(self, status, data, headers=None):
        self.send_response(status)
        for key, value in (headers or {}).items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def trickle(self, status, data, headers, spread):
        """The whole answer, status line and headers too, in ten pieces."""
        head = "HTTP/1.1 %d %s\r\n" % (status, self.responses.get(status, ("",))[0])
        for key, value in list(headers.items()) + [("Content-Length", str(len(data)))]:
            head += "%s: %s\r\n" % (key, value)
        raw = head.encode("latin-1") + b"\r\n" + data
        pieces = 10
        step = (len(raw) + pieces - 1) // pieces
        for at in range(0, len(raw), step):
            time.sleep(spread / pieces)
            self.wfile.write(raw[at:at + step])
            self.wfile.flush()

    def drip(self, status, data, headers, interval):
        """The answer one byte at a time, `interval` seconds apart, for as long as the client listens."""
        self.send_response(status)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            for at in range(len(data)):
                time.sleep(interval)
                self.wfile.write(data[at:at + 1])
                self.wfile.flush()
        except OSError:
            pass

    def oversize(self, declared):
        self.send_response(207)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        if declared:
            self.send_header("Content-Length", str(1 << 40))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        chunk = b"<d:multistatus xmlns:d='DAV:'>" + b"x" * (1 << 20)
        try:
            while True:
                self.wfile.write(chunk)
        except OSError:
            pass

    def wait_for_client_to_leave(self):
        self.close_connection = True
        deadline = time.time() + 120
        while time.time() < deadline:
            readable, _, _ = select.select([self.connection], [], [], 0.2)
            if readable and not self.connection.recv(1, socket.MSG_DONTWAIT):
                return


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def process_request(self, request, client_address):
        global connections
        with lock:
            connections += 1
        super().process_request(request, client_address)

    def process_request_thread(self, request, client_address):
        global connections
        try:
            super().process_request_thread(request, client_address)
        finally:
            with lock:
                connections -= 1


servers = [Server(("127.0.0.1", 0), Proxy) for _ in range(2)]
for server in servers:
    threading.Thread(target=server.serve_forever, daemon=True).start()
print(" ".join(str(s.server_address[1]) for s in servers), flush=True)
sys.stdin.read()  # runs until the test closes standard input
