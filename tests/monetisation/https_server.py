#!/usr/bin/env python3
"""A small HTTPS file server for the promotion tests, bound to 127.0.0.1 on a free port.

Serves the files of --root; logs each request as "PATH<TAB>USER-AGENT" ("-" without one) to --log;
writes its port to --port-file once it listens. /redirect-to-http answers with a redirect to plain http.
"""
import argparse
import os
import http.server
import ssl
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=args.root, **kw)

        def do_GET(self):
            with open(args.log, "a", encoding="utf-8") as log:
                log.write("%s\t%s\n" % (self.path, self.headers.get("User-Agent", "-")))
            if self.path == "/redirect-to-http":
                self.send_response(302)
                self.send_header("Location", "http://127.0.0.1:%d/list.txt" % self.server.server_port)
                self.end_headers()
                return
            super().do_GET()

        def log_message(self, *a):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.port_file + ".part", "w", encoding="utf-8") as f:
        f.write(str(server.server_port))

    os.replace(args.port_file + ".part", args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
