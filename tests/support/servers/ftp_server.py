#!/usr/bin/env python3
"""An FTP server for tests: one user with write access to the root folder,
on 127.0.0.1 and a port the system picks, which it prints before serving.
The user's password is what the password file holds at each sign-in, so a
test can change it while the server runs."""
import argparse
import logging
import sys

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("user")
parser.add_argument("password_file")
parser.add_argument("--no-mlsd", action="store_true", help="answer MLSD as an unknown command")
parser.add_argument("--upload-rate", type=int, default=0, help="bytes a second an upload arrives at (0: unlimited)")
arguments = parser.parse_args()


class PasswordFileAuthorizer(DummyAuthorizer):
    def validate_authentication(self, username, password, handler):
        with open(arguments.password_file, encoding="utf-8") as stored:
            expected = stored.read()
        if username not in self.user_table or password != expected:
            raise AuthenticationFailed("Authentication failed.")


authorizer = PasswordFileAuthorizer()
authorizer.add_user(arguments.user, "", arguments.root, perm="elradfmwMT")


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
Handler.banner = "test server ready"
if arguments.no_mlsd:
    Handler.proto_cmds = {name: value for name, value in FTPHandler.proto_cmds.items() if name not in ("MLSD", "MLST")}
if arguments.upload_rate > 0:
    class SlowUploads(ThrottledDTPHandler):
        read_limit = arguments.upload_rate
    Handler.dtp_handler = SlowUploads

# Only what goes wrong reaches the test's output.
logging.basicConfig(level=logging.WARNING)
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
sys.stdout.close()
server.serve_forever()
