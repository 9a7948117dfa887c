// Another program's window that takes drops through the X direct-save
// protocol, as a file manager's folder does, spoken over XCB by hand: it
// shows itself (override-redirect) at the geometry given, creates the
// "ready" file once mapped and "<ready>.entered" when a drag that offers
// XdndDirectSave0 reaches it (which it accepts for copying). On the drop it
// reads the file name the source proposes, names "<folder>/<that name>" as
// the file's address, asks the source to save it there and writes, into the
// "dropped" file, the proposed name and the source's answer ("S", "F" or
// "E"), one a line; then it ends the drag and itself.
//     app_library_direct_save_target <x> <y> <width> <height> <ready> <dropped> <folder>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QUrl>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

// XCB hands out replies and events allocated with malloc, so they have to be released with free
// rather than the delete that unique_ptr uses by default.
struct Free
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T>
using Reply = std::unique_ptr<T, Free>;

// Serves a single drag on a connection it borrows. show has to come before serveOneDrop, and the
// connection has to outlive the object's use, as the screen data belongs to it.
class Target
{
public:
    explicit Target(xcb_connection_t *connection) : mConnection(connection)
    {
        mScreen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }

    // Creates the atom if the server does not know it yet. Every call waits for a server round
    // trip; XCB_ATOM_NONE is returned when there is no reply.
    xcb_atom_t atom(const char *name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(mConnection, xcb_intern_atom(mConnection, 0, quint16(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // Accepts a property of any type and leaves it in place. The limit is counted in 32-bit units,
    // so at most 16384 bytes are read; a missing property gives an empty array.
    QByteArray property(xcb_window_t window, xcb_atom_t name) const
    {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            mConnection, xcb_get_property(mConnection, 0, window, name, XCB_ATOM_ANY, 0, 4096), nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
    }

    void show(int x, int y, int width, int height)
    {
        mWindow = xcb_generate_id(mConnection);
        // The values have to stand in the order of the mask bits, lowest first: background,
        // override-redirect, event mask. Exposure is what later triggers the ready file.
        const quint32 values[] = { 0x2e7d32, 1, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_PROPERTY_CHANGE };
        xcb_create_window(mConnection, XCB_COPY_FROM_PARENT, mWindow, mScreen->root, qint16(x), qint16(y), quint16(width),
                          quint16(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, mScreen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        // Announces XDND version 5. It is set before the window is mapped, so a drag source that
        // can see the window also finds the property.
        const quint32 version = 5;
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, mWindow, atom("XdndAware"), XCB_ATOM_ATOM, 32, 1, &version);
        xcb_map_window(mConnection, mWindow);
        xcb_flush(mConnection);
    }

    // Runs the drag's messages until the drop is over; the proposed name and the answer.
    QByteArray serveOneDrop(const QString &readyFile, const QString &folder)
    {
        while (xcb_generic_event_t *raw = xcb_wait_for_event(mConnection)) {
            const std::unique_ptr<xcb_generic_event_t, Free> event(raw);
            // The top bit marks events sent by another client, as the drag messages are. A client
            // message then arrives as 161, and 161 & 0x7f gives 33, XCB_CLIENT_MESSAGE.
            const quint8 type = event->response_type & 0x7f;
            if (type == XCB_EXPOSE && !mShown) {
                mShown = true;
                touch(readyFile);
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
                // An empty optional means the drag goes on; any contained value, even an empty
                // array, ends the loop.
                if (const std::optional<QByteArray> result = clientMessage(*message, readyFile, folder))
                    return *result;
            }
        }
        // Reached when the connection breaks and no more events come.
        return {};
    }

private:
    std::optional<QByteArray> clientMessage(const xcb_client_message_event_t &message, const QString &readyFile, const QString &folder)
    {
        const quint32 *data = message.data.data32;
        if (message.type == atom("XdndEnter")) {
            mSource = data[0];
            mOffersDirectSave = offersDirectSave(data);
        } else if (message.type == atom("XdndPosition")) {
            if (mOffersDirectSave)
                touch(readyFile + QStringLiteral(".entered"));
            // In the flags, bit 0 accepts the drop and bit 1 asks for further position messages,
            // hence 3 or 0. The empty rectangle names no area in which the source could stop
            // sending them.
            send(mSource, atom("XdndStatus"), { mWindow, mOffersDirectSave ? 3u : 0u, 0, 0, atom("XdndActionCopy") });
        } else if (message.type == atom("XdndDrop")) {
            // The drop message carries its timestamp in the third value; the selection request has
            // to use that same time.
            return drop(data[2], folder);
        }
        return std::nullopt;
    }

    bool offersDirectSave(const quint32 *enter) const
    {
        const xcb_atom_t wanted = atom("XdndDirectSave0");
        // Bit 0 is set when the source offers more than three types; the full list is then in a
        // property on its window. Otherwise the types stand in the message's last three values. A
        // 20-byte property, for example, holds five atoms of four bytes.
        if (enter[1] & 1) {
            const QByteArray list = property(mSource, atom("XdndTypeList"));
            const auto *types = reinterpret_cast<const quint32 *>(list.constData());
            for (int index = 0; index < list.size() / 4; ++index)
                if (types[index] == wanted)
                    return true;
            return false;
        }
        return enter[2] == wanted || enter[3] == wanted || enter[4] == wanted;
    }

    QByteArray drop(xcb_timestamp_t time, const QString &folder)
    {
        const xcb_atom_t directSave = atom("XdndDirectSave0");
        const QByteArray name = property(mSource, directSave);
        const QByteArray address = QUrl::fromLocalFile(folder + u'/' + QString::fromUtf8(name)).toEncoded();
        xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, mSource, directSave, atom("text/plain"), 8,
                            quint32(address.size()), address.constData());
        // This request makes the source act on the address, so the property change has to be sent
        // ahead of it. The answer is to be stored on this window under the direct-save atom.
        xcb_convert_selection(mConnection, mWindow, atom("XdndSelection"), directSave, directSave, time);
        xcb_flush(mConnection);
        QByteArray answer;
        while (xcb_generic_event_t *raw = xcb_wait_for_event(mConnection)) {
            const std::unique_ptr<xcb_generic_event_t, Free> event(raw);
            if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
                const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event.get());
                // No property in the notification means that the source refused the request;
                // "none" is then recorded in place of its answer.
                answer = notify->property == XCB_ATOM_NONE ? QByteArray("none") : property(mWindow, directSave);
                break;
            }
        }
        // Sent only after the answer has been read, because the source may discard the drag's data
        // once it gets this message.
        send(mSource, atom("XdndFinished"), { mWindow, 1, atom("XdndActionCopy"), 0, 0 });
        return name + '\n' + answer + '\n';
    }

    // A client message of format 32 has room for five values, so no more may be passed; those left
    // out stay zero.
    void send(xcb_window_t to, xcb_atom_t type, std::initializer_list<quint32> values)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = to;
        message.type = type;
        int index = 0;
        for (quint32 value : values)
            message.data.data32[index++] = value;
        xcb_send_event(mConnection, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(mConnection);
    }

    static void touch(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }

    xcb_connection_t *mConnection;
    xcb_screen_t *mScreen = nullptr;
    xcb_window_t mWindow = XCB_WINDOW_NONE;
    xcb_window_t mSource = XCB_WINDOW_NONE;
    bool mOffersDirectSave = false;
    bool mShown = false;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: %s x y width height ready dropped folder\n", argv[0]);
        return 2;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error has to be queried instead of
    // testing for null.
    if (xcb_connection_has_error(connection))
        return 1;
    Target target(connection);
    target.show(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    const QByteArray result = target.serveOneDrop(QString::fromLocal8Bit(argv[5]), QString::fromLocal8Bit(argv[7]));
    // The result is written under a temporary name and renamed once closed, so a program waiting
    // for the dropped file never finds it half written. QFile does not rename over an existing
    // file, so the target name has to be free.
    QFile part(QString::fromLocal8Bit(argv[6]) + QStringLiteral(".part"));
    if (part.open(QIODevice::WriteOnly))
        part.write(result);
    part.close();
    part.rename(QString::fromLocal8Bit(argv[6]));
    xcb_disconnect(connection);
    return 0;
}
