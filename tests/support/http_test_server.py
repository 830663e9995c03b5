"""Loopback HTTP server for the web-request tests.

/echo           replies JSON: method, path, raw query, body, content type, ResultCode 0
/json?text=...  replies the given text as the body
/status/N       replies status N with a small JSON body
/slow?s=N       waits N seconds, then replies
/big?n=N        replies N bytes
Every request is also appended to the log file given as the second argument, one JSON a line.
"""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit


class Handler(BaseHTTPRequestHandler):
    def _reply(self, status, body, content_type="application/json"):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except BrokenPipeError:
            pass

    def _handle(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        url = urlsplit(self.path)
        args = parse_qs(url.query)
        seen = {"method": self.command, "path": url.path, "query": url.query, "body": body,
                "contentType": self.headers.get("Content-Type", "")}
        with open(sys.argv[2], "a") as log:
            log.write(json.dumps(seen) + "\n")
        if url.path.endswith("/echo"):
            self._reply(200, json.dumps(dict(seen, ResultCode=0)))
        elif url.path.endswith("/json"):
            self._reply(200, args.get("text", [""])[0])
        elif "/status/" in url.path:
            self._reply(int(url.path.rsplit("/", 1)[1]), '{"ResultCode":-1}')
        elif url.path.endswith("/slow"):
            time.sleep(float(args.get("s", ["3"])[0]))
            self._reply(200, '{"ResultCode":0}')
        elif url.path.endswith("/big"):
            self._reply(200, b"x" * int(args.get("n", ["0"])[0]), "text/plain")
        else:
            self._reply(404, "{}")

    do_GET = _handle
    do_POST = _handle

    def log_message(self, *args):
        pass


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
