/*
 * Connects ParGen values to the rows of the parameter panels. panelValues reads each row of
 * panelRows(id) into a RowValue, using design contents where the file held nothing, and
 * storePanelValues writes them back by index. checkPanel validates only the rows that arrangePanel
 * shows for the selections layoutChoices reads from those same rows, stopping at the first
 * failure. parGenFor loads the stored file and fills in design texts that the file lacked.
 */
#include "core/params/panel_values.h"

#include <string_view>

#include "core/common/knx_address.h"
#include "core/common/number_text.h"

namespace quillon::params {

namespace {

// Element "X" with n = 2 gives "X2"; octets use 1–4 and boxes use 1–3.
std::string numbered(std::string_view element, int n) {
    return std::string(element) + std::to_string(n);
}

std::string textOr(const ParGen& values, std::string_view element, std::string_view fallback) {
    if (auto t = elementText(values, element))
        return *t;
    return std::string(fallback);
}

// The item a stored index names, or `invalid` when it names none.
int itemOf(const PanelRow& row, const std::string& text, int invalid) {
    // An unreadable text counts as -1. With three items, "2" gives 2, while "3" and "abc" give
    // `invalid`.
    const std::int32_t n = common::numberOr(text, -1);
    return n >= 0 && static_cast<std::size_t>(n) < row.items.size() ? n : invalid;
}

bool inRange(const std::string& text, int min, int max) {
    const std::int32_t v = common::numberOr(text, -1);
    return v >= min && v <= max;  // an unreadable text counts as -1, below every minimum
}

// Each octet has its own message at consecutive text ids. With octets "192", "168", "300", "1",
// the message is text firstText + 2.
common::Status checkOctets(const OctetTexts& octets, int firstText, const text::TextTable& texts) {
    for (int i = 0; i < 4; ++i)
        if (!inRange(octets[static_cast<std::size_t>(i)], 0, 255))
            return common::Error{texts.get(firstText + i)};
    return std::nullopt;
}

// Returns the row's error text on failure and nothing otherwise.
common::Status checkRow(const PanelRow& row, const RowValue& v, const text::TextTable& texts) {
    switch (row.check) {
        case RowCheck::None:
            return std::nullopt;
        case RowCheck::Octets:
            // An unticked gateway is not checked at all.
            if (row.kind == RowKind::GatewayOctets && !v.boxes[0])
                return std::nullopt;
            return checkOctets(v.octets, row.errorText, texts);
        case RowCheck::Range:
            if (row.kind == RowKind::CheckText && !v.boxes[0])
                return std::nullopt;
            if (!inRange(v.text, row.minValue, row.maxValue))
                return common::Error{texts.get(row.errorText)};
            return std::nullopt;
        case RowCheck::KnxIndividual:
            // A non-zero result from Check_KNX_Address is taken as a failure.
            if (common::Check_KNX_Address(v.text, false, false))
                return common::Error{texts.get(row.errorText)};
            return std::nullopt;
        case RowCheck::Selection:
            // Catches the -1 that panelValues gives for a stored index that names no item.
            if (v.item < 0 || static_cast<std::size_t>(v.item) >= row.items.size())
                return common::Error{texts.get(row.errorText)};
            return std::nullopt;
    }
    return std::nullopt;
}

// Returns rows.size() when no row has that name, and callers compare against that.
std::size_t rowIndex(PanelId id, std::string_view name) {
    const auto& rows = panelRows(id);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return i;
    return rows.size();
}

}  // namespace

PanelValues panelValues(PanelId id, const ParGen& values) {
    PanelValues out;
    // For these two panels a missing octet stays empty instead of taking kDesignOctets.
    const bool ownDesign = id != PanelId::PROFINET && id != PanelId::EtherNetIP_Master;
    for (const PanelRow& row : panelRows(id)) {
        RowValue v;
        switch (row.kind) {
            case RowKind::Octets:
            case RowKind::GatewayOctets:
                for (int i = 0; i < 4; ++i)
                    v.octets[static_cast<std::size_t>(i)] =
                        textOr(values, numbered(row.element, i + 1),
                               ownDesign ? kDesignOctets[static_cast<std::size_t>(i)] : "");
                if (row.kind == RowKind::GatewayOctets)
                    v.boxes[0] = textOr(values, row.boxElement, kUnchecked) == kChecked;
                break;
            case RowKind::Text:
            case RowKind::Carried:
                v.text = textOr(values, row.element, row.designText);
                break;
            case RowKind::CheckText:
                v.text = textOr(values, row.element, row.designText);
                v.boxes[0] = textOr(values, row.boxElement, kUnchecked) == kChecked;
                break;
            case RowKind::Combo:
                // A missing element gives the design item. A stored but invalid index gives -1
                // under a Selection check, so the OK check reports it, and the design item
                // otherwise.
                if (auto t = elementText(values, row.element))
                    v.item =
                        itemOf(row, *t, row.check == RowCheck::Selection ? -1 : row.designItem);
                else
                    v.item = row.designItem;
                break;
            case RowKind::Check:
                v.boxes[0] = textOr(values, row.element, kUnchecked) == kChecked;
                break;
            case RowKind::Boxes:
                for (int i = 0; i < 3; ++i)
                    v.boxes[static_cast<std::size_t>(i)] =
                        textOr(values, numbered(row.element, i + 1), kUnchecked) == kChecked;
                break;
            case RowKind::Hint:
                break;
        }
        // Every row adds a value, Hint rows included, so index r always matches panelRows(id)[r].
        out.push_back(v);
    }
    return out;
}

void storePanelValues(PanelId id, const PanelValues& rows, ParGen& values) {
    const auto& defs = panelRows(id);
    const auto flag = [](bool on) { return std::string(on ? kChecked : kUnchecked); };
    // Stops at the shorter of the definitions and the values; Hint rows write nothing.
    for (std::size_t r = 0; r < defs.size() && r < rows.size(); ++r) {
        const PanelRow& row = defs[r];
        const RowValue& v = rows[r];
        switch (row.kind) {
            case RowKind::Octets:
            case RowKind::GatewayOctets:
                for (int i = 0; i < 4; ++i)
                    setElementText(values, numbered(row.element, i + 1),
                                   v.octets[static_cast<std::size_t>(i)]);
                if (row.kind == RowKind::GatewayOctets)
                    setElementText(values, row.boxElement, flag(v.boxes[0]));
                break;
            case RowKind::Text:
            case RowKind::Carried:
                setElementText(values, row.element, v.text);
                break;
            case RowKind::CheckText:
                setElementText(values, row.element, v.text);
                setElementText(values, row.boxElement, flag(v.boxes[0]));
                break;
            case RowKind::Combo:
                // A -1 item is stored as "-1", which panelValues reads back as invalid.
                setElementText(values, row.element, std::to_string(v.item));
                break;
            case RowKind::Check:
                setElementText(values, row.element, flag(v.boxes[0]));
                break;
            case RowKind::Boxes:
                for (int i = 0; i < 3; ++i)
                    setElementText(values, numbered(row.element, i + 1),
                                   flag(v.boxes[static_cast<std::size_t>(i)]));
                break;
            case RowKind::Hint:
                break;
        }
    }
}

LayoutChoices layoutChoices(PanelId id, const PanelValues& rows) {
    LayoutChoices c;
    // Gives null for a row that belongs to another panel or lies past the values, so those choices
    // keep their defaults.
    const auto at = [&](const RowId& rowId) -> const RowValue* {
        const std::size_t i = rowIndex(rowId.panel, rowId.name);
        return rowId.panel == id && i < rows.size() ? &rows[i] : nullptr;
    };
    if (const RowValue* v = at(row_ids::SNMP_Version))
        c.snmpVersion3 = v->boxes[2];
    if (const RowValue* v = at(row_ids::SNMP_SecurityLevel))
        c.snmpSecurityLevel = v->item;
    if (const RowValue* v = at(row_ids::MQTT_WillFlag))
        c.mqttWillFlag = v->boxes[0];
    if (const RowValue* v = at(row_ids::BACnet_Type))
        c.bacnetType = v->item;
    return c;
}

common::Status checkPanel(PanelId id, const PanelValues& rows, const text::TextTable& texts) {
    const auto& defs = panelRows(id);
    // Uses the arrangement that the rows' own selections produce, so a row hidden by them is
    // skipped.
    const PanelArrangement a = arrangePanel(id, layoutChoices(id, rows));
    for (std::size_t r = 0; r < defs.size() && r < rows.size(); ++r) {
        if (!a.rows[r].visible)
            continue;
        if (common::Status failed = checkRow(defs[r], rows[r], texts))
            return failed;
        // The MS/TP MAC address may not exceed Max Master (both already in range here).
        if (id == PanelId::BACnet_Slave && defs[r].name == "MaxMaster") {
            const std::size_t mac = rowIndex(id, "MAC");
            if (common::numberOr(rows[mac].text, -1) > common::numberOr(rows[r].text, -1))
                return common::Error{texts.get(texts::ErrorBacnetSlaveMacAddressMustBeMinor)};
        }
    }
    return std::nullopt;
}

common::Result<ParGen> parGenFor(int variant, const common::XmlFile& file) {
    auto stored = storedParGen(file);
    // A file that exists but cannot be read passes its error on.
    if (!stored)
        return stored.error();
    // When the file holds no stored values, an empty StoredParGen is used, so every qualifying row
    // gets its design text.
    StoredParGen s = stored->value_or(StoredParGen{});
    const VariantInfo* v = findVariant(variant);
    // An unknown variant, or one whose panel is PROFINET, returns the stored values unchanged.
    if (v && v->firstPanel != PanelId::PROFINET) {
        const auto& names = parGenElementNames();
        for (const PanelRow& row : panelRows(v->firstPanel)) {
            // Only Text rows that have design text and map to a ParGen element are filled in.
            if (row.kind != RowKind::Text || row.designText.empty() ||
                !isParGenElement(row.element))
                continue;
            // held[i] lines up with names[i]; only elements the file did not hold get the design
            // text.
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == row.element && !s.held[i])
                    setElementText(s.values, row.element, std::string(row.designText));
        }
    }
    return s.values;
}

}  // namespace quillon::params
