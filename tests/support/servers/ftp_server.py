#!/usr/bin/env python3
"""An FTP server for tests: one user with write access to the root folder,
on 127.0.0.1 and a port the system picks, which it prints before serving."""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("user")
parser.add_argument("password")
parser.add_argument("--no-mlsd", action="store_true", help="answer MLSD as an unknown command")
arguments = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(arguments.user, arguments.password, arguments.root, perm="elradfmwMT")


class Handler(FTPHandler):
    pass


Handler.authorizer = authorizer
Handler.banner = "test server ready"
if arguments.no_mlsd:
    Handler.proto_cmds = {name: value for name, value in FTPHandler.proto_cmds.items() if name not in ("MLSD", "MLST")}

# Only what goes wrong reaches the test's output.
logging.basicConfig(level=logging.WARNING)
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
sys.stdout.close()
server.serve_forever()
