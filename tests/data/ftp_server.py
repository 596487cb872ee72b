#!/usr/bin/python3
"""An FTP server for the tests on 127.0.0.1 at a free port, printed as the first line of output.

One user with full rights on --root. --rate slows data connections to that many bytes per
second; --drop-after closes the whole session that many seconds after a transfer begins, so a
client sees the server go away in the middle of a file; --drop-only limits that to files whose
name holds the given text. --refuse COMMAND:TEXT (repeatable) answers COMMAND (STOR, RNTO, ...)
with "550" when its argument holds TEXT, as a full disk or a locked file would.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--rate", type=int, default=0)
    parser.add_argument("--drop-after", type=float, default=0.0)
    parser.add_argument("--drop-only", default="")
    parser.add_argument("--refuse", action="append", default=[])
    args = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    refusals = [tuple(r.split(":", 1)) for r in args.refuse]

    class Handler(FTPHandler):
        def _drop_later(self, file):
            if args.drop_after > 0 and args.drop_only in file:
                self.ioloop.call_later(args.drop_after, self.close)

        def _refused(self, command, arg):
            if any(c == command and text in arg for c, text in refusals):
                self.respond("550 Refused by the test server.")
                return True
            return False

        def ftp_RETR(self, file):
            self._drop_later(file)
            return super().ftp_RETR(file)

        def ftp_STOR(self, file, mode="w"):
            if self._refused("STOR", file):
                return None
            self._drop_later(file)
            return super().ftp_STOR(file, mode)

        def ftp_RNTO(self, path):
            if self._refused("RNTO", path):
                self._rnfr = None
                return None
            return super().ftp_RNTO(path)

    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0  # answer a wrong password at once
    if args.rate > 0:
        class Throttled(ThrottledDTPHandler):
            read_limit = args.rate
            write_limit = args.rate
        Handler.dtp_handler = Throttled

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
