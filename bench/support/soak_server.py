#!/usr/bin/env python3
"""The vendor's server and the geolocation service for bench/soak.sh, on 127.0.0.1.

Usage: soak_server.py FOLDER
FOLDER holds fine.jpg (a 2048 x 1024 clouds map) and wrong.jpg (a picture of another size).
Prints the port on the first line of standard output, then serves until SIGTERM:

  /clouds.txt               four picture addresses /clouds/1.jpg to 4.jpg; now and then late
  /clouds/N.jpg             at random: the map (40 %), the map after a pause of 1 to 8 s
                            (20 %), the first part of the map's bytes (20 %), or a picture of
                            the wrong size (20 %). At random, because the program's first pick
                            of the list changes only slowly with the time.
  /api/get.html             a position; now and then late, or text without one

Every request is appended to FOLDER/requests.log as "path outcome".
"""
import http.server
import os
import random
import signal
import sys
import threading
import time

folder = sys.argv[1]
with open(os.path.join(folder, "fine.jpg"), "rb") as f:
    FINE = f.read()
with open(os.path.join(folder, "wrong.jpg"), "rb") as f:
    WRONG = f.read()
log_lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def note(self, outcome):
        with log_lock, open(os.path.join(folder, "requests.log"), "a") as log:
            log.write(f"{self.path} {outcome}\n")

    def answer(self, body, kind="application/octet-stream"):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        port = self.server.server_address[1]
        path = self.path.split("?")[0]
        if path == "/clouds.txt":
            outcome = "fine"
            if random.random() < 0.15:
                time.sleep(random.uniform(1, 5))
                outcome = "late"
            self.note(outcome)
            body = "# soak\n" + "".join(f"http://127.0.0.1:{port}/clouds/{n}.jpg\n" for n in range(1, 5))
            self.answer(body.encode(), "text/plain")
        elif path.startswith("/clouds/"):
            roll = random.random()
            if roll < 0.4:
                self.note("fine")
                self.answer(FINE, "image/jpeg")
            elif roll < 0.6:
                time.sleep(random.uniform(1, 8))
                self.note("late")
                self.answer(FINE, "image/jpeg")
            elif roll < 0.8:
                self.note("truncated")
                self.answer(FINE[: random.randint(1, len(FINE) - 1)], "image/jpeg")
            else:
                self.note("wrong-size")
                self.answer(WRONG, "image/jpeg")
        elif path == "/api/get.html":
            roll = random.random()
            if roll < 0.15:
                time.sleep(random.uniform(1, 5))
            if roll < 0.85:
                self.note("late" if roll < 0.15 else "fine")
                self.answer(b"Country: somewhere\nLatitude: 51.5\nLongitude: -0.12\n", "text/plain")
            else:
                self.note("no-position")
                self.answer(b"<html><body>busy</body></html>", "text/html")
        else:
            self.note("not found")
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
signal.signal(signal.SIGTERM, lambda *_: threading.Thread(target=server.shutdown).start())
print(server.server_address[1], flush=True)
server.serve_forever()
