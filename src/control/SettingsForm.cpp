/*
 * Moves values between the settings and a dialog's list of values, with the form's rows as the
 * map. Loading and storing both resolve each row to an entry of the key table for the chosen
 * window; a row without an entry is skipped in both directions and left to the form's own hooks.
 * The value list runs parallel to the rows, so index i of one belongs to index i of the other.
 */
#include "control/SettingsForm.h"

#include <algorithm>

#include "config/Settings.h"
#include "config/SettingsTable.h"

namespace qv {

namespace {

bool IsExtra(const FormRow& row) {
    return row.key[0] == '@';
}

struct Resolved {
    const KeyDef* def = nullptr;
    int element = 0;
};

// The key table's row of a form row for a window, or none.
Resolved Resolve(const FormRow& row, int formElement) {
    // A window fixed in the row wins over the form's: a row with element 2 stays with window 2
    // even when the form is opened for 5.
    const int element = row.element >= 0 ? row.element : formElement;
    const std::string_view name = row.key;
    const std::string monName = "Mon" + std::string(name);
    for (const KeyDef& k : KeyTable()) {
        if (k.kind == IniKind::Section || k.kind == IniKind::Ignored) continue;
        switch (k.scope) {
            case KeyScope::Global:
                if (name == k.key) return {&k, 0};
                break;
            case KeyScope::Mon:
                // For element 0 a row named TxtKpEcho also matches the key MonTxtKpEcho; a row
                // that spells out the Mon key itself matches for any element.
                if (name == k.key || (element == 0 && monName == k.key)) return {&k, 0};
                break;
            case KeyScope::Channel:
                if (element >= 1 && element < kWindowSlots && name == k.key) return {&k, element};
                break;
            default:
                break;
        }
    }
    return {};
}

}  // namespace

bool RowPresent(const FormRow& row, int element) {
    return IsExtra(row) || Resolve(row, element).def != nullptr;
}

int RowMaxLength(const FormRow& row, int element) {
    const Resolved r = Resolve(row, element);
    const int width = r.def ? r.def->width : 0;
    // The smaller positive limit wins: maxLength 10 with width 30 gives 10, 40 with 30 gives 30,
    // and 0 leaves the setting's width.
    return row.maxLength > 0 && (width == 0 || row.maxLength < width) ? row.maxLength : width;
}

FormValues LoadForm(const SettingsForm& form, int element) {
    FormValues v(form.rows.size());
    Settings& s = Cfg();
    for (size_t i = 0; i < form.rows.size(); ++i) {
        const Resolved r = Resolve(form.rows[i], element);
        if (!r.def) continue;
        if (r.def->IsInt())
            v[i].number = r.def->getInt(s, r.element);
        else
            v[i].text = std::string(r.def->getText(s, r.element));
    }
    if (form.loadExtra) form.loadExtra(form, v, element);
    return v;
}

void StoreForm(const SettingsForm& form, const FormValues& values, int element) {
    Settings& s = Cfg();
    for (size_t i = 0; i < form.rows.size() && i < values.size(); ++i) {
        const FormRow& row = form.rows[i];
        const Resolved r = Resolve(row, element);
        if (!r.def) continue;
        const FieldValue& v = values[i];
        // Loading goes by the setting's type but storing by the row's kind, so the kind must fit
        // the key. Disabled and read-only rows are stored too.
        switch (row.kind) {
            case FieldKind::Check:
                r.def->setInt(s, r.element, v.number != 0 ? 1 : 0);
                break;
            case FieldKind::Spin:
                r.def->setInt(s, r.element, std::clamp<int64_t>(v.number, row.low, row.high));
                break;
            case FieldKind::Choice:
                if (std::any_of(row.choices.begin(), row.choices.end(),
                                [&](const FieldChoice& c) { return c.value == v.number; }))
                    r.def->setInt(s, r.element, v.number);
                break;
            case FieldKind::Text: {
                const size_t max = static_cast<size_t>(RowMaxLength(row, element));
                r.def->setText(s, r.element, std::string_view(v.text).substr(0, max));
                break;
            }
        }
    }
    // Runs before CompleteSettings, so that the derived values also follow from what the hook
    // stored.
    if (form.storeExtra) form.storeExtra(form, values, element);
    // The derived values follow as after reading the file.
    CompleteSettings(s);
}

int RowIndex(const SettingsForm& form, std::string_view key) {
    for (size_t i = 0; i < form.rows.size(); ++i)
        if (key == form.rows[i].key) return static_cast<int>(i);
    return -1;
}

bool RowEnabled(const SettingsForm& form, const FormValues& values, size_t row) {
    if (row >= form.rows.size()) return false;
    if (form.rows[row].readOnly) return false;
    const EnableRule& e = form.rows[row].enable;
    if (!e.key) return true;
    const int other = RowIndex(form, e.key);
    // A rule whose key is not in the form leaves the row enabled.
    if (other < 0 || static_cast<size_t>(other) >= values.size()) return true;
    const bool equal = values[static_cast<size_t>(other)].number == e.value;
    return e.unequal ? !equal : equal;
}

}  // namespace qv
