#!/usr/bin/python3
"""A real game between two headless clients on a real nats-server, with a hostile client on the same server.

The server runs on a free loopback port with the packaged game configuration, in a temporary folder of its own.
Without the code the hostile client can neither read a game (wildcard subscriptions), nor reach one (publishing
elsewhere), nor join one; with the code it sends each kind of bad message, and the game refuses each with one line
on stderr and goes on unchanged. The server is restarted mid-game and both players resume; a side that keeps
sending bad messages is dropped. Everything started here is stopped here.

    real_server_test.py HEADLESS_CLIENT GAME_CONF
"""

import base64
import hashlib
import hmac
import json
import os
import queue
import secrets
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

import websocket

CROCKFORD = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
RFC4648 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567"
TO_RFC4648 = str.maketrans(CROCKFORD, RFC4648)
FROM_RFC4648 = str.maketrans(RFC4648, CROCKFORD)
JOIN, WELCOME, MOVE, NEW_GAME, SYNC, KEEP_ALIVE, LEAVE = range(1, 8)
HOST, GUEST = 0, 1
HEADER = ">BBBQIHB"


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


class Server:
    """nats-server with the game's configuration, on a port the system picks (or a given one, to restart)."""

    def __init__(self, folder, game_conf, port=-1):
        self.folder = folder
        shutil.copy(game_conf, os.path.join(folder, "vantrel-game.conf"))
        conf = os.path.join(folder, "server.conf")
        with open(conf, "w", encoding="ascii") as out:
            out.write(f'include "vantrel-game.conf"\nlisten: 127.0.0.1:{port}\n'
                      'websocket { listen: "127.0.0.1:-1", no_tls: true, same_origin: false, compression: false }\n')
        for old in os.listdir(folder):
            if old.endswith(".ports"):
                os.remove(os.path.join(folder, old))
        self.log = open(os.path.join(folder, "server.log"), "ab")
        self.process = subprocess.Popen(["nats-server", "-c", conf, "--ports_file_dir", folder],
                                        stdout=self.log, stderr=subprocess.STDOUT, cwd=folder)
        self.port = self._port()

    def _port(self):
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure("nats-server stopped at its start; see " + self.log.name)
            for name in os.listdir(self.folder):
                if name.endswith(".ports"):
                    with open(os.path.join(self.folder, name), encoding="ascii") as ports:
                        text = ports.read()
                    if text:
                        ports = json.loads(text)
                        self.websocket = ports["websocket"][0]
                        return int(ports["nats"][0].rsplit(":", 1)[1])
            time.sleep(0.05)
        raise Failure("nats-server wrote no ports file")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class Headless:
    """A headless client: commands in, what the player sees out, stderr lines kept."""

    def __init__(self, program, port, *arguments):
        self.process = subprocess.Popen([program, str(port), *arguments], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1)
        self.lines = queue.Queue()
        self.errors = []
        self.seen = []
        threading.Thread(target=self._read, args=(self.process.stdout, self.lines.put), daemon=True).start()
        threading.Thread(target=self._read, args=(self.process.stderr, self.errors.append), daemon=True).start()

    @staticmethod
    def _read(stream, keep):
        for line in stream:
            keep(line.rstrip("\n"))

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def expect(self, prefix, timeout=15):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure(f"no line starting '{prefix}' within {timeout} s; saw {self.seen[-8:]}")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            self.seen.append(line)
            if line.startswith(prefix):
                return line

    def drain(self):
        """Every line printed so far that no expect() took."""
        while True:
            try:
                self.seen.append(self.lines.get_nowait())
            except queue.Empty:
                return self.seen

    def state(self):
        self.send("state")
        return self.expect("state ")

    def wait_errors(self, count, timeout=10):
        deadline = time.monotonic() + timeout
        while len(self.errors) < count and time.monotonic() < deadline:
            time.sleep(0.02)
        return list(self.errors)

    def stop(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
                self.process.wait(5)
            except (subprocess.TimeoutExpired, BrokenPipeError):
                self.process.kill()
                self.process.wait()


class Raw:
    """A client that speaks the server's protocol by hand, as an attacker's would."""

    def __init__(self, port, user="vantrel", password="noughts"):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.buffer = b""
        self.info = self.line()
        connect = {"verbose": True, "pedantic": False, "user": user, "pass": password, "echo": False}
        self.sock.sendall(b"CONNECT " + json.dumps(connect).encode() + b"\r\n")
        self.answer = self.reply()

    def line(self, timeout=5):
        self.sock.settimeout(timeout)
        while b"\r\n" not in self.buffer:
            data = self.sock.recv(65536)
            if not data:
                return ""
            self.buffer += data
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line.decode("ascii", "replace")

    def reply(self):
        """The server's answer to the last command: +OK or -ERR, past any PING."""
        try:
            while True:
                line = self.line()
                if line == "PING":
                    self.sock.sendall(b"PONG\r\n")
                elif line != "PONG":
                    return line
        except (socket.timeout, ConnectionError):
            return ""

    def command(self, text):
        self.sock.sendall(text.encode("ascii") + b"\r\n")
        return self.reply()

    def publish(self, subject, payload):
        self.sock.sendall(f"PUB {subject} {len(payload)}\r\n".encode("ascii") + payload + b"\r\n")
        return self.reply()

    def messages(self, seconds):
        """The MSG payloads that arrive within a time, by subject."""
        got = []
        deadline = time.monotonic() + seconds
        try:
            while time.monotonic() < deadline:
                line = self.line(max(0.01, deadline - time.monotonic()))
                if line.startswith("MSG "):
                    parts = line.split()
                    size = int(parts[-1])
                    while len(self.buffer) < size + 2:
                        self.buffer += self.sock.recv(65536)
                    got.append((parts[1], self.buffer[:size]))
                    self.buffer = self.buffer[size + 2:]
                elif line == "PING":
                    self.sock.sendall(b"PONG\r\n")
        except socket.timeout:
            pass
        return got

    def close(self):
        self.sock.close()


def derive(code):
    """The game's two subjects and its key from the code, as the layer derives them (PBKDF2-HMAC-SHA-256)."""
    symbols = code.replace("-", "").upper()
    secret = base64.b32decode(symbols.translate(TO_RFC4648))
    token = hashlib.pbkdf2_hmac("sha256", secret, b"vantrel online subject 1", 1000, 15)
    key = hashlib.pbkdf2_hmac("sha256", secret, b"vantrel online authentication 1", 1000, 32)
    base = "vantrel.g." + base64.b32encode(token).decode("ascii").translate(FROM_RFC4648)
    return base + ".h", base + ".j", key


def message(kind, sender, instance, number, game, body, key):
    signed = struct.pack(HEADER, 1, kind, sender, instance, number, game, len(body)) + body
    return signed + hmac.new(key, signed, "sha256").digest()


def header(payload):
    _, kind, sender, instance, number, game, _ = struct.unpack(HEADER, payload[:struct.calcsize(HEADER)])
    return kind, sender, instance, number, game


def without_the_code(port, host, guest, program):
    wrong = Raw(port, password="guess")
    check("Authorization" in wrong.answer, f"a wrong password is refused ({wrong.answer})")
    wrong.close()

    spy = Raw(port)
    check(spy.answer == "+OK", "the game's user connects")
    for wildcard in (">", "vantrel.>", "vantrel.g.>", "vantrel.g.*.h", "vantrel.g.*.j", "vantrel.g.*.*", "*.g.*.h",
                     "vantrel.*.*.j"):
        answer = spy.command(f"SUB {wildcard} 9")
        check(answer.startswith("-ERR 'Permissions Violation for Subscription"),
              f"a subscription to {wildcard} is refused")
    queued = Raw(port)
    for sid, wildcard in enumerate(("vantrel.g.*.h", "vantrel.g.*.j"), 1):
        queued.command(f"SUB {wildcard} spies {sid}")
    answer = queued.command("SUB vantrel.g.*.h nobody 3")
    check("Permissions Violation" in answer, "the queue named in the denials is refused")
    for subject in ("vantrel.lobby", "vantrel.g.x", "_INBOX.x", "$SYS.REQ.SERVER.PING"):
        answer = spy.publish(subject, b"hello")
        check(answer.startswith("-ERR 'Permissions Violation for Publish"), f"publishing to {subject} is refused")
    check("maximum control line" in Raw(port).command("SUB vantrel.g." + "x" * 600 + ".h q 1").lower(),
          "an overlong line is refused")
    many = Raw(port)
    answers = [many.command(f"SUB vantrel.g.T{i}.h q {i}") for i in range(5)]
    check(answers[:4] == ["+OK"] * 4 and "subscriptions" in answers[4].lower(), "a fifth subscription is refused")

    # Reaching for a game without its subjects: a wildcard, a guessed token, a join under another code.
    other_host, other_guest, other_key = derive(base64.b32encode(secrets.token_bytes(10)).decode().translate(
        FROM_RFC4648))
    join = message(JOIN, GUEST, 12345, 1, 1, b"", other_key)
    for subject in ("vantrel.g.*.j", other_guest, "vantrel.g.0000000000000000000000000.j"):
        spy.publish(subject, join)
    stranger = Headless(program, port, "join", "0000-0000-0000-0000")
    stranger.expect("notice joining")

    host.send("play 0")
    host.expect("played 0")
    guest.expect("moved 0")
    guest.send("play 4")
    guest.expect("played 4")
    host.expect("moved 4")
    check(queued.messages(1.5) == [], "a queue subscription to a wildcard reads none of the game's messages")
    time.sleep(1)
    check(host.errors == [] and guest.errors == [], "nothing from outside reached either player")
    check(stranger.drain() == ["notice joining"] and stranger.state() == "state game=0 moves= phase=waiting",
          "a friend with another code is not let in")
    stranger.stop()
    for raw in (spy, queued, many):
        raw.close()


def over_websocket(url):
    """The page's way in: the same protocol in WebSocket frames, under the same permissions."""
    page = websocket.create_connection(url, timeout=5)
    try:
        check(page.recv().startswith(b"INFO "), "the WebSocket listener greets with INFO")
        connect = {"verbose": True, "user": "vantrel", "pass": "noughts", "echo": False}
        page.send_binary(b"CONNECT " + json.dumps(connect).encode() + b"\r\n")
        check(page.recv().strip() == b"+OK", "the page connects as the game's user")
        page.send_binary(b"SUB vantrel.g.*.h 1\r\n")
        check(page.recv().startswith(b"-ERR 'Permissions Violation"), "a wildcard over WebSocket is refused too")
    finally:
        page.close()


def with_the_code(port, host, guest, code):
    host_subject, guest_subject, key = derive(code)
    hostile = Raw(port)
    check(hostile.command(f"SUB {guest_subject} capture 1") == "+OK", "with the code, a game's subject is reachable")
    guest.send("state")
    guest.expect("state ")
    # The friend's next keep-alive shows its sitting and numbering, as anything the friend sends would.
    captured = hostile.messages(7)
    check(captured, "the friend's own messages are seen on its subject")
    replayable = captured[-1][1]
    _, _, instance, number, _ = header(replayable)
    number += 100

    def move(index, cell, game=1, sender=GUEST, who=None):
        nonlocal number
        number += 1
        return message(MOVE, sender, who or instance, number, game, bytes([index, cell]), key)

    def tampered(payload, at, value):
        return payload[:at] + bytes([value]) + payload[at + 1:]

    state = host.state()
    cases = [
        ("garbage", b"hello", "does not parse: too short"),
        ("another version", tampered(move(2, 1), 0, 2), "protocol version 2"),
        ("another key", message(MOVE, GUEST, instance, number + 50, 1, bytes([2, 1]), bytes(32)),
         "not signed with this game's key"),
        ("altered after signing", tampered(move(2, 2), 19, 3), "not signed with this game's key"),
        ("out of turn", move(2, 1), "out of turn"),
        ("a duplicate", move(1, 4), "a repeat of move 2"),
        ("out of sequence", move(5, 1), "out of sequence"),
        ("another game", move(2, 1, game=2), "for game 2 during game 1"),
        ("a replay", replayable, "again (replayed)"),
        ("claiming to be the host", move(2, 1, sender=HOST), "claims to come from this side"),
        ("another sitting", move(2, 1, who=instance ^ 1), "from another sitting"),
    ]
    for name, payload, fragment in cases:
        before = len(host.errors)
        hostile.publish(guest_subject, payload)
        errors = host.wait_errors(before + 1)
        check(len(errors) == before + 1 and fragment in errors[-1], f"{name} is refused with one line: {errors[-1:]}")
        check(host.state() == state, f"{name} changes nothing")

    answer = hostile.publish(guest_subject, b"x" * 600)
    check("maximum payload" in answer.lower(), "a payload over the limit is refused")
    hostile.close()
    hostile = Raw(port)
    host.send("play 8")
    guest.expect("moved 8")
    before = len(host.errors)
    hostile.publish(guest_subject, move(3, 0))
    check(fragment_in(host.wait_errors(before + 1), "which is taken"), "a move to a taken cell is refused")
    for mover, other, cell in ((guest, host, 2), (host, guest, 6), (guest, host, 3), (host, guest, 7)):
        mover.send(f"play {cell}")
        other.expect(f"moved {cell}")
    before = len(host.errors)
    hostile.publish(guest_subject, move(7, 1))
    check(fragment_in(host.wait_errors(before + 1), "after the end of the game"), "a move after the end is refused")
    final = "state game=1 moves=0,4,8,2,6,3,7 phase=playing"
    check(host.state() == final and guest.state() == final, "both players agree on the whole game")
    check(len(host.errors) == len(cases) + 2 and guest.errors == [], "one line for each refused message, no more")
    hostile.close()
    return host_subject, key


def fragment_in(errors, fragment):
    return bool(errors) and fragment in errors[-1]


def main():
    program, game_conf = sys.argv[1], sys.argv[2]
    if shutil.which("nats-server") is None:
        print("nats-server is not installed", file=sys.stderr)
        return 77
    folder = tempfile.mkdtemp(prefix="vantrel-nats-")
    started = []
    try:
        server = Server(folder, game_conf)
        started.append(server)
        host = Headless(program, server.port, "host", "--refusal-limit", "100")
        started.append(host)
        code = host.expect("code ").split()[1]
        host.expect("notice waiting-for-friend")
        guest = Headless(program, server.port, "join", code)
        started.append(guest)
        host.expect("notice joined")
        guest.expect("notice joined")

        over_websocket(server.websocket)
        without_the_code(server.port, host, guest, program)
        host_subject, key = with_the_code(server.port, host, guest, code)

        port = server.port
        server.stop()
        host.expect("notice connection-lost")
        guest.expect("notice connection-lost")
        server = Server(folder, game_conf, port)
        started.append(server)
        host.expect("notice resumed", 30)
        guest.expect("notice resumed", 30)
        host.send("new")
        host.expect("new-game")
        guest.expect("started 2")
        host.send("play 4")
        guest.expect("moved 4")
        check(host.state() == guest.state() == "state game=2 moves=4 phase=playing",
              "after the server's restart both resume the same game")

        hostile = Raw(server.port)
        for _ in range(8):
            hostile.publish(host_subject, b"junk")
        guest.expect("notice peer-dropped")
        check(len(guest.wait_errors(9)) == 9, "the friend stops listening after eight refused messages")
        hostile.close()
        host.send("leave")
        check(host.process.wait(10) == 0, "the host leaves")
        print("1 passed, 0 failed")
        return 0
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        for client in started:
            if isinstance(client, Headless):
                print("  seen:", client.seen[-10:], "errors:", client.errors[-5:], file=sys.stderr)
        return 1
    finally:
        for thing in reversed(started):
            thing.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
