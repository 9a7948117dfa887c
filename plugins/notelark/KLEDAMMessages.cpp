/*
 * Encodes calls to the notes service as Thrift binary messages and decodes its replies, all in
 * memory; carrying the bytes is left to the caller. Each encoder goes through call(), which writes
 * the authentication token first and lets a lambda write the other arguments. Each decoder goes
 * through readReply(), which checks the header, walks the result with readStruct() and gives a
 * value or an error. The reading helpers throw on broken data and readReply() catches it, so they
 * must run inside it. No state is kept between calls.
 */
#include "KLEDAMMessages.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"

#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TProtocolException.h>
#include <thrift/transport/TBufferTransports.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>

using apache::thrift::TConfiguration;
using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::protocol::TMessageType;
using apache::thrift::protocol::TProtocol;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
namespace thrift = apache::thrift::protocol;

namespace {

// A note with its file can be large; the service sets the limits, not the codec.
std::shared_ptr<TConfiguration> configuration()
{
    return std::make_shared<TConfiguration>(std::numeric_limits<int>::max());
}

std::string bytesOf(const QString &text)
{
    // toStdString() gives UTF-8, which is what Thrift expects of a string.
    return text.toStdString();
}

std::string bytesOf(const QByteArray &data)
{
    return data.toStdString();
}

void writeString(TProtocol &out, int16_t id, const QString &value)
{
    // The binary protocol puts only a field's type and id on the wire, so the name is left empty
    // here and in the other writers. The id alone tells the service which field this is.
    out.writeFieldBegin("", thrift::T_STRING, id);
    out.writeString(bytesOf(value));
    out.writeFieldEnd();
}

void writeBinary(TProtocol &out, int16_t id, const QByteArray &value)
{
    // Thrift has no separate wire type for binary data: it goes as T_STRING, a length and the raw
    // bytes, so zero bytes inside a file survive.
    out.writeFieldBegin("", thrift::T_STRING, id);
    out.writeBinary(bytesOf(value));
    out.writeFieldEnd();
}

void writeI32(TProtocol &out, int16_t id, qint32 value)
{
    out.writeFieldBegin("", thrift::T_I32, id);
    out.writeI32(value);
    out.writeFieldEnd();
}

void writeBool(TProtocol &out, int16_t id, bool value)
{
    out.writeFieldBegin("", thrift::T_BOOL, id);
    out.writeBool(value);
    out.writeFieldEnd();
}

// Writes a struct as a field of another one. The callback writes only the fields; the stop byte
// that ends them is added here, and without it the reader would take what follows for more fields
// of this struct.
void writeStruct(TProtocol &out, int16_t id, const std::function<void(TProtocol &)> &fields)
{
    out.writeFieldBegin("", thrift::T_STRUCT, id);
    out.writeStructBegin("");
    fields(out);
    out.writeFieldStop();
    out.writeStructEnd();
    out.writeFieldEnd();
}

// Writes a bare struct with no field header, as an element of a list needs; the list's header has
// already given the type. For a resource that is itself a field, writeStruct() would be the one to
// use.
void writeResource(TProtocol &out, const EDAMResource &resource)
{
    out.writeStructBegin("");
    writeStruct(out, 3, [&](TProtocol &data) {
        writeBinary(data, 1, resource.data.bodyHash);
        writeI32(data, 2, resource.data.size);
        writeBinary(data, 3, resource.data.body);
    });
    writeString(out, 4, resource.mime);
    writeStruct(out, 11, [&](TProtocol &attributes) {
        writeString(attributes, 10, resource.attributes.fileName);
        writeBool(attributes, 11, resource.attributes.attachment);
    });
    out.writeFieldStop();
    out.writeStructEnd();
}

// A call of method with the authentication token as its first argument and
// the rest written by arguments.
QByteArray call(const char *method, const QString &authenticationToken, const std::function<void(TProtocol &)> &arguments = {})
{
    const auto buffer = std::make_shared<TMemoryBuffer>(configuration());
    TBinaryProtocol out(buffer);
    // The sequence number is 0 in each call, as one message holds one call and replies are not
    // matched by number.
    out.writeMessageBegin(method, thrift::T_CALL, 0);
    out.writeStructBegin("");
    // The token takes id 1, so the arguments written by the callback start at id 2.
    writeString(out, 1, authenticationToken);
    if (arguments)
        arguments(out);
    out.writeFieldStop();
    out.writeStructEnd();
    out.writeMessageEnd();
    return QByteArray::fromStdString(buffer->getBufferAsString());
}

// The type byte of a field or an element, checked before it is taken as a
// TType (a byte that names no type is no value of it).
TType checkedType(int8_t byte)
{
    switch (byte) {
    case thrift::T_STOP:
    case thrift::T_BOOL:
    case thrift::T_BYTE:
    case thrift::T_DOUBLE:
    case thrift::T_I16:
    case thrift::T_I32:
    case thrift::T_I64:
    case thrift::T_STRING:
    case thrift::T_STRUCT:
    case thrift::T_MAP:
    case thrift::T_SET:
    case thrift::T_LIST:
        return TType(byte);
    default:
        // Thrown rather than returned: readReply() turns it into an error that says the answer
        // cannot be read.
        throw TProtocolException(TProtocolException::INVALID_DATA, "unknown type " + std::to_string(byte));
    }
}

TType readType(TProtocol &in)
{
    int8_t byte = 0;
    in.readByte(byte);
    return checkedType(byte);
}

// The type of a container's elements, which cannot be the end of a struct.
TType readElementType(TProtocol &in)
{
    const TType type = readType(in);
    // An element of type T_STOP would take no bytes, so a large count of them could not be checked
    // against the length of the reply.
    if (type == thrift::T_STOP)
        throw TProtocolException(TProtocolException::INVALID_DATA, "a container of no type");
    return type;
}

// A container's element count; each element takes at least a byte of what
// is left of the reply.
uint32_t readCount(TProtocol &in)
{
    int32_t count = 0;
    in.readI32(count);
    // readReply() sets the maximum message size to the reply's own length, so in a reply of 500
    // bytes a count of 501 is refused before any loop starts. A negative count is caught before
    // the conversion to unsigned.
    if (count < 0 || count > in.getTransport()->getConfiguration()->getMaxMessageSize())
        throw TProtocolException(TProtocolException::SIZE_LIMIT, "a container larger than the reply");
    return uint32_t(count);
}

// A list's (or set's) element type and count.
std::pair<TType, uint32_t> readListHeader(TProtocol &in)
{
    const TType elementType = readElementType(in);
    // The type comes before the count on the wire. Braces evaluate from left to right, which keeps
    // that order; two arguments of an ordinary function call would not.
    return { elementType, readCount(in) };
}

// Declared ahead because skipValue() and readStruct() call each other for nested values.
void readStruct(TProtocol &in, const std::function<bool(TProtocol &, TType, int16_t)> &field);

// Skips a value of `type`, its containers' headers checked as ours are.
void skipValue(TProtocol &in, TType type)
{
    // Counts the nesting depth for as long as this call lasts and throws past the configured
    // limit, so a deeply nested reply ends in an error and not in a stack overflow.
    const apache::thrift::protocol::TInputRecursionTracker nested(in);
    switch (type) {
    case thrift::T_STRUCT:
        // A callback that takes no field makes readStruct() pass each one back to skipValue().
        readStruct(in, [](TProtocol &, TType, int16_t) { return false; });
        break;
    case thrift::T_MAP: {
        const TType keyType = readElementType(in);
        const TType valueType = readElementType(in);
        // The count follows both types on the wire and is read once, as the loop starts. Each
        // entry is a key and then its value.
        for (uint32_t i = readCount(in); i > 0; --i) {
            skipValue(in, keyType);
            skipValue(in, valueType);
        }
        break;
    }
    case thrift::T_SET:
    case thrift::T_LIST: {
        const auto [elementType, count] = readListHeader(in);
        for (uint32_t i = 0; i < count; ++i)
            skipValue(in, elementType);
        break;
    }
    default:
        // Only numbers, booleans and strings are left. T_STOP does not get here: readStruct() ends
        // on it and readElementType() refuses it.
        thrift::skip(in, type);
    }
}

// Reads the fields of a struct, handing each to field(); skips those it leaves.
void readStruct(TProtocol &in, const std::function<bool(TProtocol &, TType, int16_t)> &field)
{
    const apache::thrift::protocol::TInputRecursionTracker nested(in);
    while (true) {
        const TType type = readType(in);
        // The stop byte has no id after it, so the loop has to end before one is read.
        if (type == thrift::T_STOP)
            break;
        int16_t id = 0;
        in.readI16(id);
        if (!field(in, type, id))
            skipValue(in, type);
    }
}

QString readString(TProtocol &in)
{
    std::string value;
    in.readString(value);
    return QString::fromStdString(value);
}

// One of the service's exceptions: EDAMUserException and EDAMSystemException
// carry an error code (1) and a parameter or message (2); EDAMNotFoundException
// an identifier (1) and a key (2).
platform::Error readException(TProtocol &in)
{
    std::optional<qint32> code;
    QString first;
    QString second;
    readStruct(in, [&](TProtocol &field, TType type, int16_t id) {
        if (id == 1 && type == thrift::T_I32) {
            int32_t value = 0;
            field.readI32(value);
            code = value;
        } else if (type == thrift::T_STRING && (id == 1 || id == 2)) {
            (id == 1 ? first : second) = readString(field);
        } else {
            return false;
        }
        return true;
    });
    if (code)
        return platform::Error::make(KLEDAMMessages::kEDAMErrorDomain, *code, second);
    return platform::Error::make(KLEDAMMessages::kEDAMNotFoundDomain, 0, first);
}

// Whether `reply` starts as a reply of the binary protocol does: its version
// and a reply's or an exception's type (an HTML page does not).
bool isMessage(const QByteArray &reply)
{
    // Twelve bytes are the least a message takes: four for version and type, four for the length
    // of an empty name, four for the sequence number. The size tests come first, so the bytes are
    // there to be looked at, and the upper bound lets readReply() hold the size in an int.
    return reply.size() >= 12 && reply.size() <= std::numeric_limits<int32_t>::max() && quint8(reply[0]) == 0x80
        && quint8(reply[1]) == 0x01 && (reply[3] == thrift::T_REPLY || reply[3] == thrift::T_EXCEPTION);
}

// The type of the message `in` starts with (its name and sequence read too).
TMessageType readMessageType(TProtocol &in)
{
    int32_t versionAndType = 0;
    in.readI32(versionAndType);
    std::string name;
    in.readString(name);
    int32_t sequence = 0;
    in.readI32(sequence);
    // The low byte is the type: 0x80010002 gives 2, a reply, and 0x80010003 gives 3, an exception.
    // isMessage() has already let only these two through.
    return TMessageType(versionAndType & 0xff);
}

platform::Error malformed(const QString &what)
{
    return platform::Error::make(kInternalError, kInternalErrorCode, QStringLiteral("The notes service's answer cannot be read: %1").arg(what));
}

// The success (field 0) of a reply, read by success(), or the error the reply holds.
template<typename T>
platform::Result<T> readReply(const QByteArray &reply, const std::function<void(TProtocol &, T &)> &success, TType successType)
{
    if (!isMessage(reply))
        return malformed(QStringLiteral("it is not a message of the service"));
    try {
        // Thrift wants a pointer it could write through, so it gets a copy. OBSERVE means the
        // buffer does not own the bytes, and they are declared before it so that they outlive it.
        QByteArray bytes = reply;
        // The reply's size is the limit for the whole message here and for strings and containers
        // below, so a length field that lies is refused before memory is taken for it.
        const auto buffer = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(bytes.data()), uint32_t(bytes.size()),
                                                            TMemoryBuffer::OBSERVE, std::make_shared<TConfiguration>(int(bytes.size())));
        // Nothing in a reply is longer than the reply.
        TBinaryProtocol in(buffer, int32_t(bytes.size()), int32_t(bytes.size()), true, true);
        // An exception message is Thrift's own report that the call could not be handled, with its
        // text in field 1. The service's declared exceptions come inside an ordinary reply and are
        // read below.
        if (readMessageType(in) == thrift::T_EXCEPTION) {
            QString message;
            readStruct(in, [&](TProtocol &field, TType type, int16_t id) {
                if (id != 1 || type != thrift::T_STRING)
                    return false;
                message = readString(field);
                return true;
            });
            return platform::Error::make(kInternalError, kInternalErrorCode, message);
        }
        std::optional<T> value;
        platform::Error error;
        readStruct(in, [&](TProtocol &field, TType type, int16_t id) {
            // A result struct holds the return value as field 0 and declared exceptions under ids
            // from 1 up. A field 0 of another type is skipped, and the reply then ends as "no
            // result".
            if (id == 0 && type == successType) {
                value.emplace();
                success(field, *value);
            } else if (id > 0 && type == thrift::T_STRUCT) {
                error = readException(field);
            } else {
                return false;
            }
            return true;
        });
        // The error is looked at before the value, so a reply that held both would count as
        // failed.
        if (!error.isNull())
            return error;
        // Covers an empty result struct: the call came back with neither a value nor an exception.
        if (!value)
            return malformed(QStringLiteral("no result"));
        return std::move(*value);
    } catch (const std::exception &exception) {
        return malformed(QString::fromLocal8Bit(exception.what()));
    }
}

// Has the signature readReply() wants of its success function, so createNotebookReply() passes it
// as it is, and listNotebooksReply() calls it for each element.
void readNotebook(TProtocol &in, EDAMNotebook &notebook)
{
    readStruct(in, [&](TProtocol &field, TType type, int16_t id) {
        if (type == thrift::T_STRING && id == 1)
            notebook.guid = readString(field);
        else if (type == thrift::T_STRING && id == 2)
            notebook.name = readString(field);
        else
            return false;
        return true;
    });
}

} // namespace

QByteArray KLEDAMMessages::getUser(const QString &authenticationToken)
{
    return call("getUser", authenticationToken);
}

// Ids and types are tested together, so a known id with an unexpected type is skipped and not
// misread. Fields the service leaves out keep their defaults, and that is no error.
platform::Result<EDAMUser> KLEDAMMessages::getUserReply(const QByteArray &reply)
{
    return readReply<EDAMUser>(
        reply,
        [](TProtocol &in, EDAMUser &user) {
            readStruct(in, [&](TProtocol &field, TType type, int16_t id) {
                if (type == thrift::T_I32 && id == 1) {
                    int32_t value = 0;
                    field.readI32(value);
                    user.id = value;
                } else if (type == thrift::T_STRING && id == 2) {
                    user.username = readString(field);
                } else if (type == thrift::T_STRING && id == 3) {
                    user.email = readString(field);
                } else if (type == thrift::T_STRING && id == 14) {
                    user.shardId = readString(field);
                } else {
                    return false;
                }
                return true;
            });
        },
        thrift::T_STRUCT);
}

QByteArray KLEDAMMessages::listNotebooks(const QString &authenticationToken)
{
    return call("listNotebooks", authenticationToken);
}

platform::Result<QList<EDAMNotebook>> KLEDAMMessages::listNotebooksReply(const QByteArray &reply)
{
    return readReply<QList<EDAMNotebook>>(
        reply,
        [](TProtocol &in, QList<EDAMNotebook> &notebooks) {
            const auto [elementType, size] = readListHeader(in);
            for (uint32_t i = 0; i < size; ++i) {
                // Elements of another type are still skipped one by one, which keeps the reader in
                // step with the bytes. Such a list comes out empty, not as an error.
                if (elementType != thrift::T_STRUCT) {
                    skipValue(in, elementType);
                    continue;
                }
                EDAMNotebook notebook;
                readNotebook(in, notebook);
                notebooks.append(notebook);
            }
        },
        thrift::T_LIST);
}

QByteArray KLEDAMMessages::createNotebook(const QString &authenticationToken, const EDAMNotebook &notebook)
{
    return call("createNotebook", authenticationToken, [&](TProtocol &out) {
        // The notebook is argument 2, after the token. Its own ids start afresh inside the struct,
        // so the name is field 2 there too.
        writeStruct(out, 2, [&](TProtocol &fields) {
            writeString(fields, 2, notebook.name);
            // Sent only when the caller has set it: an absent field leaves the choice to the
            // service, while false would be a choice of its own.
            if (notebook.defaultNotebook)
                writeBool(fields, 6, *notebook.defaultNotebook);
        });
    });
}

platform::Result<EDAMNotebook> KLEDAMMessages::createNotebookReply(const QByteArray &reply)
{
    return readReply<EDAMNotebook>(reply, readNotebook, thrift::T_STRUCT);
}

QByteArray KLEDAMMessages::createNote(const QString &authenticationToken, const EDAMNote &note)
{
    return call("createNote", authenticationToken, [&](TProtocol &out) {
        writeStruct(out, 2, [&](TProtocol &fields) {
            writeString(fields, 2, note.title);
            writeString(fields, 3, note.content);
            // Sent as the caller gave it; nothing here works it out from the content, so the two
            // have to be kept in agreement by whoever fills the note.
            writeI32(fields, 5, note.contentLength);
            writeBool(fields, 9, note.active);
            // Left out when empty, so the service does not get an empty identifier to look up.
            if (!note.notebookGuid.isEmpty())
                writeString(fields, 11, note.notebookGuid);
            fields.writeFieldBegin("", thrift::T_LIST, 13);
            // The count goes out before the elements and has to equal the number written below, as
            // a list has no end mark. A note without resources still sends the list, with count 0.
            fields.writeListBegin(thrift::T_STRUCT, uint32_t(note.resources.size()));
            for (const EDAMResource &resource : note.resources)
                writeResource(fields, resource);
            fields.writeListEnd();
            fields.writeFieldEnd();
        });
    });
}

// Only the guid is read back; the title, content and resources of the returned note stay at their
// defaults and do not repeat what was sent. The guid is what shareNote() takes.
platform::Result<EDAMNote> KLEDAMMessages::createNoteReply(const QByteArray &reply)
{
    return readReply<EDAMNote>(
        reply,
        [](TProtocol &in, EDAMNote &note) {
            readStruct(in, [&](TProtocol &field, TType type, int16_t id) {
                if (type != thrift::T_STRING || id != 1)
                    return false;
                note.guid = readString(field);
                return true;
            });
        },
        thrift::T_STRUCT);
}

QByteArray KLEDAMMessages::shareNote(const QString &authenticationToken, const QString &guid)
{
    return call("shareNote", authenticationToken, [&](TProtocol &out) { writeString(out, 2, guid); });
}

platform::Result<QString> KLEDAMMessages::shareNoteReply(const QByteArray &reply)
{
    // The return value is a plain string, so field 0 is read directly, with no struct to walk. An
    // empty key counts as a result; a missing one gives the "no result" error.
    return readReply<QString>(
        reply, [](TProtocol &in, QString &key) { key = readString(in); }, thrift::T_STRING);
}
