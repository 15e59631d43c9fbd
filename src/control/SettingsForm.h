// A settings dialog as data: rows of (setting key, control kind, limits,
// catalogue text, enable rule). One generic form shows any of them; what OK
// stores and what Cancel keeps is decided here, without a widget.
//
// A row names its setting by the key of the configuration file. A per-window
// key is named without its window prefix ("TxtKpEcho"); the form's element
// chooses the window, and element 0 takes the "Mon" key ("MonCmdKpEcho")
// where one exists. Keys beginning with "@" are values of the form that are
// no setting (the port/pipe choice of the port dialog); the form's own
// load and store functions handle them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class FieldKind : uint8_t {
    Check,   // 0 or 1
    Spin,    // a number held to low..high
    Text,    // at most the setting's length (or maxLength)
    Choice,  // one of the stored numbers of `choices`
};

struct FieldChoice {
    int value;  // the stored number
    int text;   // catalogue text; 0 shows the number itself
};

// The row is enabled while the row of `key` holds `value` (or anything else,
// with `unequal`); no key: always.
struct EnableRule {
    const char* key = nullptr;
    int value = 1;
    bool unequal = false;
};

struct FormRow {
    const char* key;
    FieldKind kind;
    int text;  // catalogue text of the label
    int low = 0, high = 0;
    std::span<const FieldChoice> choices = {};
    EnableRule enable = {};
    bool sameLine = false;  // shown beside the row before
    int maxLength = 0;      // a text shorter than its setting allows; 0 the setting's
    int element = -1;       // a fixed window of a per-window key; -1 the form's
    bool readOnly = false;  // shown, never edited
};

struct FieldValue {
    int64_t number = 0;
    std::string text;  // code page 850
};
using FormValues = std::vector<FieldValue>;

struct SettingsForm {
    int command;  // the command that opens it
    int title;    // catalogue text of the caption
    std::span<const FormRow> rows;
    // Values of "@" rows, and what storing means beyond the rows (derived
    // settings); null when there is nothing.
    void (*loadExtra)(const SettingsForm&, FormValues&, int element) = nullptr;
    void (*storeExtra)(const SettingsForm&, const FormValues&, int element) = nullptr;
};

// Row constructors, so that the tables read as one line a row.
constexpr FormRow CheckRow(const char* key, int text, EnableRule e = {}) {
    return {key, FieldKind::Check, text, 0, 1, {}, e};
}
constexpr FormRow SpinRow(const char* key, int text, int low, int high, EnableRule e = {}) {
    return {key, FieldKind::Spin, text, low, high, {}, e};
}
constexpr FormRow TextRow(const char* key, int text, EnableRule e = {}, int maxLength = 0) {
    return {key, FieldKind::Text, text, 0, 0, {}, e, false, maxLength};
}
constexpr FormRow ChoiceRow(const char* key, int text, std::span<const FieldChoice> choices,
                            EnableRule e = {}) {
    return {key, FieldKind::Choice, text, 0, 0, choices, e};
}
constexpr FormRow ShownRow(const char* key, int text) {
    FormRow r{key, FieldKind::Check, text, 0, 1};
    r.readOnly = true;
    return r;
}
constexpr FormRow Beside(FormRow r) {
    r.sameLine = true;
    return r;
}

// The row's setting is there for the element (a per-window key without a
// "Mon" key is not, for element 0; "@" rows always are).
bool RowPresent(const FormRow& row, int element);
// The longest text the row takes.
int RowMaxLength(const FormRow& row, int element);

// The current settings as the form's values (one per row).
FormValues LoadForm(const SettingsForm& form, int element = 0);
// OK: every present row's value into the settings, numbers held to their
// limits, a choice that is none of the row's kept as it was, texts cut.
void StoreForm(const SettingsForm& form, const FormValues& values, int element = 0);
bool RowEnabled(const SettingsForm& form, const FormValues& values, size_t row);
// The index of the row of a key, or -1.
int RowIndex(const SettingsForm& form, std::string_view key);

}  // namespace qv
