# Sourced by the CalDAV benchmarks: a Radicale configuration in $work on a
# free port of 127.0.0.1 (sets $port), logging at level $1, with the user
# bench:bench and a ~/.netrc that logs in as that user (HOME becomes $work).
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
echo "bench:bench" > "$work/users"
cat > "$work/config" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $work/users
htpasswd_encryption = plain
delay = 0
[storage]
filesystem_folder = $work/collections
[logging]
level = $1
CONF
export HOME="$work"
printf 'machine 127.0.0.1 login bench password bench\n' > "$HOME/.netrc"; chmod 600 "$HOME/.netrc"
