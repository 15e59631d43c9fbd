#include "config/SettingsTable.h"

#include <type_traits>

namespace qv {
namespace {

template <class T>
void StoreLow(T& dst, int64_t v) {
    // Only the low bits survive, as a store into the setting's width does.
    dst = static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<uint64_t>(v)));
}

#define QV_INT_OPS(expr)                    \
    [](Settings& s, int e) -> int64_t {     \
        (void)e;                            \
        return (expr);                      \
    },                                      \
        [](Settings& s, int e, int64_t v) { \
            (void)e;                        \
            StoreLow((expr), v);            \
        },                                  \
        nullptr, nullptr
#define QV_TXT_OPS(expr)                             \
    nullptr, nullptr,                                \
        [](Settings& s, int e) -> std::string_view { \
            (void)e;                                 \
            return (expr).view();                    \
        },                                           \
        [](Settings& s, int e, std::string_view v) { \
            (void)e;                                 \
            (expr) = v;                              \
        }
#define QV_NO_OPS nullptr, nullptr, nullptr, nullptr

#define QV_SECTION(comment) \
    {IniKind::Section, KeyScope::Global, DefaultRule::Plain, 0, comment, {0, 0, 0}, "", QV_NO_OPS},
#define QV_INT(kind, field, key, def)                                                   \
    {IniKind::kind,      KeyScope::Global, DefaultRule::Plain, 0, key, {def, 0, 0}, "", \
     QV_INT_OPS(s.field)},
#define QV_INTR(kind, field, key, rule)                                              \
    {IniKind::kind,      KeyScope::Global, DefaultRule::rule, 0, key, {0, 0, 0}, "", \
     QV_INT_OPS(s.field)},
#define QV_TXT(field, key, n, def, rule)                                      \
    {IniKind::Text, KeyScope::Global,   DefaultRule::rule, n, key, {0, 0, 0}, \
     def,           QV_TXT_OPS(s.field)},
#define QV_ELEM(kind, field, index, key, def) \
    {IniKind::kind,                           \
     KeyScope::Global,                        \
     DefaultRule::Plain,                      \
     0,                                       \
     key,                                     \
     {def, 0, 0},                             \
     "",                                      \
     QV_INT_OPS(s.field[index])},
#define QV_MON_INT(kind, field, key, def)                                               \
    {IniKind::kind,         KeyScope::Mon, DefaultRule::Plain, 0, key, {def, 0, 0}, "", \
     QV_INT_OPS(s.field[0])},
#define QV_MON_TXT(field, key, n, def, rule)                      \
    {IniKind::Text, KeyScope::Mon, DefaultRule::rule,     n, key, \
     {0, 0, 0},     def,           QV_TXT_OPS(s.field[0])},
#define QV_CH_INT(kind, field, name, d1, d2, dr)                                              \
    {IniKind::kind,         KeyScope::Channel, DefaultRule::Plain, 0, name, {d1, d2, dr}, "", \
     QV_INT_OPS(s.field[e])},
#define QV_CH_TXT(field, name, n, def, rule)                                      \
    {IniKind::Text, KeyScope::Channel,     DefaultRule::rule, n, name, {0, 0, 0}, \
     def,           QV_TXT_OPS(s.field[e])},
#define QV_MYCL_TXT(field, n, def)                                                    \
    {IniKind::Text, KeyScope::MyClChannel, DefaultRule::Plain, n, "MyClS", {0, 0, 0}, \
     def,           QV_TXT_OPS(s.field[e])},
#define QV_SESS_INT(kind, field, key, def)                                                   \
    {IniKind::kind,         KeyScope::LastSess, DefaultRule::Plain, 0, key, {def, 0, 0}, "", \
     QV_INT_OPS(s.field[e])},
#define QV_SESS_TXT(field, key, n, def)                                           \
    {IniKind::Text, KeyScope::LastSess,    DefaultRule::Plain, n, key, {0, 0, 0}, \
     def,           QV_TXT_OPS(s.field[e])},
#define QV_IGNORE(key) \
    {IniKind::Ignored, KeyScope::Global, DefaultRule::Plain, 0, key, {0, 0, 0}, "", QV_NO_OPS},
#define QV_CH_IGNORE(name) \
    {IniKind::Ignored, KeyScope::Channel, DefaultRule::Plain, 0, name, {0, 0, 0}, "", QV_NO_OPS},

const KeyDef kTable[] = {
#include "config/SettingsKeys.h"
};

int CountKeys() {
    int n = 0;
    for (const KeyDef& k : kTable) n += k.kind != IniKind::Section;
    return n;
}

}  // namespace

std::span<const KeyDef> KeyTable() {
    return kTable;
}

int KeyCount() {
    static const int n = CountKeys();
    return n;
}

char ChannelDigit(int channel) {
    return "0123456789ABCDEF"[channel & 15];
}

}  // namespace qv
