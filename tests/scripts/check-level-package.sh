#!/usr/bin/env bash
# A player's first launch with remote values naming a level package on a loopback server: the
# game asks for the package once, though the remote values arrive after the boot looked for them.
#   check-level-package.sh VEXLO PACKAGE
# VEXLO_EMULATOR (a cross build's runner) prefixes the run.
set -euo pipefail
vexlo=$1; package=$2
dir=$(mktemp -d); server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
read -r -a runner <<< "${VEXLO_EMULATOR:-}"
cp "$package" "$dir/levels.json"
python3 -c '
import http.server, sys, json, os
folder = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_GET(self):
        with open(os.path.join(folder, "hits"), "a") as hits: hits.write(self.path + "\n")
        port = self.server.server_address[1]
        if self.path == "/remote.json":
            body = json.dumps({"LevelCollection": {"AndroidData": "http://127.0.0.1:%d/levels.json" % port,
                                                   "AndroidVersion": 1, "IsUsingRemoteAndroid": True}}).encode()
        elif self.path == "/levels.json":
            body = open(os.path.join(folder, "levels.json"), "rb").read()
        else:
            self.send_response(404); self.end_headers(); return
        self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
        self.wfile.write(body)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(folder, "port"), "w") as f: f.write(str(server.server_address[1]))
server.serve_forever()' "$dir" &
server=$!
for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.1; done
[ -s "$dir/port" ] || { echo "the loopback server did not start"; exit 1; }
out=$("${runner[@]}" "$vexlo" --headless --seconds 15 --data-dir "$dir/data" \
        --remote-config "http://127.0.0.1:$(cat "$dir/port")/remote.json" 2>&1)
hits=$(grep -c -x "/levels.json" "$dir/hits" || true)
[ "$hits" = 1 ] || { echo "the package was asked for $hits times (hits: $(tr '\n' ' ' < "$dir/hits"))"; printf '%s\n' "$out" | grep -i "remote\|bundle\|level" | head -20; exit 1; }
printf '%s\n' "$out" | grep -q "remote fetch success" || { echo "no remote values"; exit 1; }
echo "level package ok"
