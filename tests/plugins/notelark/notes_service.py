#!/usr/bin/env python3
"""The notes service on 127.0.0.1 for the notes plug-in's tests.

OAuth 1 sign-in (request token, authorization page that sends the browser to
the callback, access token), each token request refused unless its HMAC-SHA1
signature is right; the user store and the note store over Thrift's binary
protocol, read and written field by field with python3-thrift. Notes are
checked as the service checks them (the ENML must be well-formed XML, the
resource's hash the MD5 of its bytes). GET /test/state answers what was made.

Usage: notes_service.py CONSUMER_KEY CONSUMER_SECRET; prints its port.
"""

import base64
import hashlib
import hmac
import json
import sys
import threading
import urllib.parse
import xml.dom.minidom
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from thrift.Thrift import TMessageType, TType
from thrift.protocol import TBinaryProtocol
from thrift.transport import TTransport

CONSUMER_KEY, CONSUMER_SECRET = sys.argv[1], sys.argv[2]
AUTH_TOKEN = "S=s7:U=1234:E=1:C=2:P=1:A=pixmosa:H=0"
lock = threading.Lock()
state = {
    "request_tokens": {},
    "notebooks": [{"guid": "nb-1", "name": "Travel"}],
    "notes": [],
    "shared": [],
    "fail_share": False,
}


def encode(text):
    return urllib.parse.quote(text, safe="-._~")


def signature(method, url, params, token_secret):
    pairs = sorted((encode(k), encode(v)) for k, v in params)
    joined = "&".join(f"{k}={v}" for k, v in pairs)
    base = "&".join([method.upper(), encode(url), encode(joined)])
    key = f"{encode(CONSUMER_SECRET)}&{encode(token_secret)}".encode()
    return base64.b64encode(hmac.new(key, base.encode(), hashlib.sha1).digest()).decode()


def oauth_parameters(header):
    if not header or not header.startswith("OAuth "):
        return {}
    params = {}
    for item in header[6:].split(","):
        name, _, value = item.strip().partition("=")
        params[urllib.parse.unquote(name)] = urllib.parse.unquote(value.strip('"'))
    return params


def read_value(proto, ttype):
    if ttype == TType.STRUCT:
        return read_struct(proto)
    if ttype == TType.STRING:
        return proto.readBinary()
    if ttype == TType.I32:
        return proto.readI32()
    if ttype == TType.I64:
        return proto.readI64()
    if ttype == TType.I16:
        return proto.readI16()
    if ttype == TType.BOOL:
        return proto.readBool()
    if ttype == TType.LIST:
        element, size = proto.readListBegin()
        values = [read_value(proto, element) for _ in range(size)]
        proto.readListEnd()
        return values
    proto.skip(ttype)
    return None


def read_struct(proto):
    fields = {}
    proto.readStructBegin()
    while True:
        _, ftype, fid = proto.readFieldBegin()
        if ftype == TType.STOP:
            break
        fields[fid] = read_value(proto, ftype)
        proto.readFieldEnd()
    proto.readStructEnd()
    return fields


def write_fields(proto, fields):
    """fields: [(id, type, value)], a struct's value being such a list."""
    proto.writeStructBegin("s")
    for fid, ftype, value in fields:
        proto.writeFieldBegin("f", ftype, fid)
        if ftype == TType.STRUCT:
            write_fields(proto, value)
        elif ftype == TType.STRING:
            proto.writeString(value)
        elif ftype == TType.I32:
            proto.writeI32(value)
        elif ftype == TType.LIST:
            proto.writeListBegin(TType.STRUCT, len(value))
            for element in value:
                write_fields(proto, element)
            proto.writeListEnd()
        proto.writeFieldEnd()
    proto.writeFieldStop()
    proto.writeStructEnd()


def reply(name, seqid, fields):
    buffer = TTransport.TMemoryBuffer()
    proto = TBinaryProtocol.TBinaryProtocol(buffer)
    proto.writeMessageBegin(name, TMessageType.REPLY, seqid)
    write_fields(proto, fields)
    proto.writeMessageEnd()
    return buffer.getvalue()


def user_exception(code, parameter):
    return [(1, TType.STRUCT, [(1, TType.I32, code), (2, TType.STRING, parameter)])]


def notebook_fields(notebook):
    return [(1, TType.STRING, notebook["guid"]), (2, TType.STRING, notebook["name"])]


def call(method, arguments):
    if arguments.get(1, b"").decode() != AUTH_TOKEN:
        return user_exception(8, "authenticationToken")
    with lock:
        if method == "getUser":
            return [(0, TType.STRUCT, [(1, TType.I32, 1234), (2, TType.STRING, "walker"), (14, TType.STRING, "s7")])]
        if method == "listNotebooks":
            return [(0, TType.LIST, [notebook_fields(n) for n in state["notebooks"]])]
        if method == "createNotebook":
            name = arguments[2][2].decode()
            if any(n["name"].lower() == name.lower() for n in state["notebooks"]):
                return user_exception(10, "Notebook.name")
            notebook = {"guid": f"nb-{len(state['notebooks']) + 1}", "name": name}
            state["notebooks"].append(notebook)
            return [(0, TType.STRUCT, notebook_fields(notebook))]
        if method == "createNote":
            return create_note(arguments[2])
        if method == "shareNote":
            if state["fail_share"]:
                return [(2, TType.STRUCT, [(1, TType.STRING, "Note.guid")])]
            state["shared"].append(arguments[2].decode())
            return [(0, TType.STRING, "share-key-1")]
    return user_exception(1, method)


def create_note(note):
    content = note[3].decode()
    try:
        document = xml.dom.minidom.parseString(content)
    except Exception as error:  # the service refuses markup that is no XML
        return user_exception(11, f"Note.content: {error}")
    resource = note[13][0]
    body = resource[3][3]
    if resource[3][1] != hashlib.md5(body).digest() or resource[3][2] != len(body):
        return user_exception(2, "Resource.data.bodyHash")
    media = document.getElementsByTagName("en-media")[0]
    span = document.getElementsByTagName("span")[0]
    guid = f"note-{len(state['notes']) + 1}"
    state["notes"].append({
        "guid": guid,
        "title": note[2].decode(),
        "notebookGuid": note.get(11, b"").decode(),
        "contentLength": note[5],
        "content": content,
        "text": "".join(child.data for child in span.childNodes if child.nodeType == child.TEXT_NODE),
        "spanChildren": len(span.childNodes),
        "mediaType": media.getAttribute("type"),
        "mediaHash": media.getAttribute("hash"),
        "mime": resource[4].decode(),
        "fileName": resource[11][10].decode(),
        "attachment": resource[11][11],
        "bodyMd5": hashlib.md5(body).hexdigest(),
    })
    return [(0, TType.STRUCT, [(1, TType.STRING, guid)])]


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, content_type="application/x-www-form-urlencoded", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def signed(self, token_secret):
        params = oauth_parameters(self.headers.get("Authorization"))
        sent = params.pop("oauth_signature", None)
        address = f"http://{self.headers['Host']}{urllib.parse.urlsplit(self.path).path}"
        query = urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query, keep_blank_values=True)
        expected = signature(self.command, address, list(params.items()) + query, token_secret)
        return params.get("oauth_consumer_key") == CONSUMER_KEY and sent == expected, params

    def do_GET(self):
        parts = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(parts.query))
        if parts.path == "/test/state":
            with lock:
                self.answer(200, json.dumps(state).encode(), "application/json")
        elif parts.path == "/OAuth.action":
            callback = state["request_tokens"].get(query.get("oauth_token"), {}).get("callback")
            if not callback:
                self.answer(404, b"unknown token")
                return
            target = f"{callback}?oauth_token={query['oauth_token']}&oauth_verifier=verifier-9"
            self.answer(302, b"", headers=[("Location", target)])
        else:
            self.answer(404, b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        path = urllib.parse.urlsplit(self.path).path
        if path == "/test/fail-share":
            state["fail_share"] = True
            self.answer(200, b"")
        elif path == "/oauth":
            self.oauth()
        elif path in ("/edam/user", "/edam/note/s7"):
            self.thrift(body)
        else:
            self.answer(404, b"")

    def oauth(self):
        params = oauth_parameters(self.headers.get("Authorization"))
        token = params.get("oauth_token")
        pending = state["request_tokens"].get(token) if token else None
        ok, params = self.signed(pending["secret"] if pending else "")
        if not ok or (token and not pending):
            self.answer(401, b"oauth_problem=signature_invalid")
            return
        if not token:
            token = f"request-{len(state['request_tokens']) + 1}"
            state["request_tokens"][token] = {"secret": f"secret-{token}", "callback": params.get("oauth_callback")}
            body = f"oauth_token={token}&oauth_token_secret=secret-{token}&oauth_callback_confirmed=true"
        elif params.get("oauth_verifier") != "verifier-9":
            self.answer(401, b"oauth_problem=verifier_invalid")
            return
        else:
            del state["request_tokens"][token]
            store = f"http://{self.headers['Host']}/edam/note/s7"
            body = (f"oauth_token={urllib.parse.quote(AUTH_TOKEN)}&oauth_token_secret=&edam_shard=s7&edam_userId=1234"
                    f"&edam_expires=1&edam_noteStoreUrl={urllib.parse.quote(store)}")
        self.answer(200, body.encode())

    def thrift(self, body):
        proto = TBinaryProtocol.TBinaryProtocol(TTransport.TMemoryBuffer(body))
        method, _, seqid = proto.readMessageBegin()
        arguments = read_struct(proto)
        self.answer(200, reply(method, seqid, call(method, arguments)), "application/x-thrift")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
