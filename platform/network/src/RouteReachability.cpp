/*
 * Counts the network as reachable while the kernel's main routing table has a default route for
 * IPv4 or IPv6. One netlink socket stays subscribed to route changes and serves only as a wake-up;
 * each wake-up opens a second, short-lived socket that asks for the whole table again.
 */
#include "platform/network/RouteReachability.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// NLMSG_OK, with its length compared without a change of sign.
bool fitsIn(const nlmsghdr &message, int remaining)
{
    // The order matters: nlmsg_len may be read only once a whole header is known to be there.
    return remaining >= int(sizeof(nlmsghdr)) && message.nlmsg_len >= sizeof(nlmsghdr) && message.nlmsg_len <= unsigned(remaining);
}

// Groups are the route changes to listen to; 0 subscribes to none, which is enough for testing
// availability.
int openRouteSocket(unsigned groups)
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address {};
    address.nl_family = AF_NETLINK;
    address.nl_groups = groups;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isDefaultRoute(const nlmsghdr *message)
{
    if (message->nlmsg_type != RTM_NEWROUTE)
        return false;
    const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(message));
    return route->rtm_dst_len == 0 && route->rtm_table == RT_TABLE_MAIN && route->rtm_type == RTN_UNICAST;
}

// Asks for the routes of one address family and reads the answer; true when
// one of them is a default route.
bool dumpHasDefaultRoute(int fd, unsigned char family)
{
    struct
    {
        nlmsghdr header;
        rtmsg route;
    } request {};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.route.rtm_family = family;
    if (::send(fd, &request, sizeof request, 0) < 0)
        return false;
    bool found = false;
    alignas(nlmsghdr) char buffer[16384];
    for (;;) {
        // The kernel spreads a long table over several datagrams, so reading goes on until the end
        // marker, which also leaves nothing behind for the next family's question.
        const ssize_t length = ::recv(fd, buffer, sizeof buffer, 0);
        if (length <= 0)
            return found;
        int remaining = int(length);
        for (auto *message = reinterpret_cast<nlmsghdr *>(buffer); fitsIn(*message, remaining); message = NLMSG_NEXT(message, remaining)) {
            if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR)
                return found;
            found = found || isDefaultRoute(message);
        }
    }
}

} // namespace

QString RouteReachability::unavailableReason()
{
    const int fd = openRouteSocket(0);
    if (fd < 0)
        return QStringLiteral("no netlink routing socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return {};
}

bool RouteReachability::hasDefaultRoute()
{
    // A blocking socket of its own: the dump is answered at once.
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    // Without a socket nothing is known to be down, so the network counts as reachable.
    if (fd < 0)
        return true;
    const bool found = dumpHasDefaultRoute(fd, AF_INET) || dumpHasDefaultRoute(fd, AF_INET6);
    ::close(fd);
    return found;
}

RouteReachability::RouteReachability()
    : NetworkReachability(hasDefaultRoute()), mSocket(openRouteSocket(RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE))
{
    // The state found at the start then stays, as no changes can be heard.
    if (mSocket < 0)
        return;
    mNotifier = std::make_unique<QSocketNotifier>(mSocket, QSocketNotifier::Read);
    connect(mNotifier.get(), &QSocketNotifier::activated, this, &RouteReachability::readChanges);
}

RouteReachability::~RouteReachability()
{
    // The notifier must go before its descriptor is closed, or it would watch a number that may be
    // reused.
    mNotifier.reset();
    if (mSocket >= 0)
        ::close(mSocket);
}

void RouteReachability::readChanges()
{
    char buffer[8192];
    // The contents are dropped, since the table is read afresh below. The loop ends because the
    // socket does not block, and a burst of changes costs one query.
    while (::recv(mSocket, buffer, sizeof buffer, 0) > 0) {
    }
    setReachable(hasDefaultRoute());
}

} // namespace platform
