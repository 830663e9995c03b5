"""Loopback HTTP server for the web-request tests.

/echo           replies JSON: method, path, raw query, body, content type, ResultCode 0
/json?text=...  replies the given text as the body
/status/N       replies status N with a small JSON body
/slow?s=N       waits N seconds, then replies
/big?n=N        replies N bytes
/file?path=P    replies the bytes of file P
/cloud          a stand-in for Cognito Identity and DynamoDB, by the X-Amz-Target header:
                GetId, GetCredentialsForIdentity (keys valid for an hour) and GetItem, whose
                items come from the JSON file given as the third argument ({"Table/key": item})
/files/NAME     replies the bytes of the file NAME beside that JSON file (a bucket)
Every request is also appended to the log file given as the second argument, one JSON a line.
"""
import json
import os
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
        if "/files/" in url.path:
            folder = os.path.dirname(os.path.abspath(sys.argv[3]))
            name = os.path.basename(url.path)
            with open(os.path.join(folder, name), "rb") as f:
                self._reply(200, f.read(), "image/gif")
        elif url.path.endswith("/cloud"):
            self._cloud(body)
        elif url.path.endswith("/echo"):
            self._reply(200, json.dumps(dict(seen, ResultCode=0)))
        elif url.path.endswith("/json"):
            self._reply(200, args.get("text", [""])[0])
        elif "/status/" in url.path:
            self._reply(int(url.path.rsplit("/", 1)[1]), '{"ResultCode":-1}')
        elif url.path.endswith("/slow"):
            time.sleep(float(args.get("s", ["3"])[0]))
            self._reply(200, '{"ResultCode":0}')
        elif url.path.endswith("/file"):
            with open(args["path"][0], "rb") as f:
                self._reply(200, f.read(), "image/gif")
        elif url.path.endswith("/big"):
            self._reply(200, b"x" * int(args.get("n", ["0"])[0]), "text/plain")
        else:
            self._reply(404, "{}")

    def _cloud(self, body):
        target = self.headers.get("X-Amz-Target", "").rsplit(".", 1)[-1]
        request = json.loads(body or "{}")
        if target == "GetId":
            self._reply(200, json.dumps({"IdentityId": "local:identity"}))
        elif target == "GetCredentialsForIdentity":
            keys = {"AccessKeyId": "AKLOCAL", "SecretKey": "local-secret", "SessionToken": "local-token",
                    "Expiration": int(time.time()) + 3600}
            self._reply(200, json.dumps({"IdentityId": request.get("IdentityId"), "Credentials": keys}))
        elif target == "GetItem":
            with open(sys.argv[3]) as f:
                items = json.load(f)
            key = request["TableName"] + "/" + request["Key"]["Id"]["S"]
            if key in items:
                self._reply(200, json.dumps({"Item": items[key]}))
            else:
                self._reply(200, "{}")
        else:
            self._reply(400, json.dumps({"__type": "UnknownOperationException", "message": target}))

    do_GET = _handle
    do_POST = _handle

    def log_message(self, *args):
        pass


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
