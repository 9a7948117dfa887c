// The reference of the send-to lists' benchmark: GIO's own search of the
// desktop entries that open each MIME type given, from a process of its own
// so that GIO reads the entries afresh (it keeps them for its process). It
// prints the microseconds the searches took and the applications found.
//     pixmosa_bench_send_to_peer <MIME type>…
#include <gio/gio.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

int main(int argc, char **argv)
{
    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> found;
    for (int index = 1; index < argc; ++index) {
        GList *applications = g_app_info_get_all_for_type(argv[index]);
        for (GList *item = applications; item; item = item->next)
            found.insert(g_app_info_get_id(G_APP_INFO(item->data)));
        g_list_free_full(applications, g_object_unref);
    }
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld %zu\n", static_cast<long long>(spent.count()), found.size());
    return 0;
}
