#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 for the download tests, with a certificate that the test made.

Prints its port on the first line of its output once it listens, and stops by itself after --lifetime
seconds. Paths:
  /ok              200, "hello"
  /headers         200, the request's headers as JSON
  /stall           200, a few bytes of the body, then nothing for 60 s
  /redirect?to=URL 302 to URL
"""
import argparse
import http.server
import json
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/ok":
            self.reply(200, b"hello")
        elif path == "/headers":
            self.reply(200, json.dumps(dict(self.headers.items())).encode())
        elif path == "/redirect":
            target = urllib.parse.parse_qs(query)["to"][0]
            self.reply(302, b"", [("Location", target)])
        elif path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.wfile.flush()
            time.sleep(60)
        else:
            self.reply(404, b"")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Timer(args.lifetime, server.shutdown).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
