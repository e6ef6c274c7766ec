#!/usr/bin/python3
"""scripts/nats-for-lan: what it refuses, and the server it starts on this machine (both listeners, the game's user).

    lan_script_test.py SOURCE_DIR
"""

import os
import signal
import socket
import subprocess
import sys
import time

import websocket

REFUSED = [
    (["--listen", "300.1.1.1"], "nats-for-lan: '300.1.1.1' is not an IP address"),
    (["--listen", "10.0.0.1; rm -rf /"], "nats-for-lan: '10.0.0.1; rm -rf /' is not an IP address"),
    (["--listen", "example.org"], "nats-for-lan: 'example.org' is not an IP address"),
    (["--tcp-port", "0"], "nats-for-lan: '0' is not a port"),
    (["--websocket-port", "65536"], "nats-for-lan: '65536' is not a port"),
    (["--tls", "/nonexistent.crt", "/nonexistent.key"],
     "nats-for-lan: cannot read '/nonexistent.crt' and '/nonexistent.key'"),
]


def free_ports(count):
    sockets = [socket.socket() for _ in range(count)]
    for sock in sockets:
        sock.bind(("127.0.0.1", 0))
    ports = [sock.getsockname()[1] for sock in sockets]
    for sock in sockets:
        sock.close()
    return ports


def fail(what):
    print("FAIL:", what, file=sys.stderr)
    sys.exit(1)


def until(deadline, attempt):
    while time.monotonic() < deadline:
        try:
            return attempt()
        except OSError:
            time.sleep(0.1)
    return None


def main():
    script = os.path.join(sys.argv[1], "scripts", "nats-for-lan")
    if subprocess.run(["sh", "-c", "command -v nats-server"], stdout=subprocess.DEVNULL).returncode != 0:
        print("nats-server is not installed", file=sys.stderr)
        return 77
    for arguments, line in REFUSED:
        run = subprocess.run([script, *arguments], capture_output=True, text=True, timeout=30)
        if run.returncode != 2 or run.stderr.strip() != line:
            fail(f"{arguments}: status {run.returncode}, said {run.stderr.strip()!r}")
        print("ok: refused", arguments)

    tcp, page = free_ports(2)
    server = subprocess.Popen([script, "--tcp-port", str(tcp), "--websocket-port", str(page)], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True, start_new_session=True)
    try:
        told = server.stdout.readline().strip()
        expected = f"Players connect to 127.0.0.1:{tcp} (the desktop game) or ws://127.0.0.1:{page} (the page)."
        if told != expected:
            fail(f"it told {told!r}")
        deadline = time.monotonic() + 20
        desktop = until(deadline, lambda: socket.create_connection(("127.0.0.1", tcp), timeout=5))
        if desktop is None:
            fail("nothing listens for the desktop game")
        greeting = desktop.recv(4096)
        desktop.sendall(b'CONNECT {"verbose":true,"user":"vantrel","pass":"noughts"}\r\n')
        answer = desktop.recv(4096)
        desktop.close()
        if not greeting.startswith(b"INFO ") or not answer.startswith(b"+OK"):
            fail(f"the desktop listener said {greeting[:20]!r} and {answer!r}")
        print("ok: the desktop listener takes the game's user")
        browser = until(deadline, lambda: websocket.create_connection(f"ws://127.0.0.1:{page}", timeout=5))
        if browser is None or not browser.recv().startswith(b"INFO "):
            fail("the page's listener does not greet")
        browser.close()
        print("ok: the page's listener greets")
    finally:
        os.killpg(server.pid, signal.SIGTERM)
        try:
            server.wait(15)
        except subprocess.TimeoutExpired:
            os.killpg(server.pid, signal.SIGKILL)
            server.wait()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
