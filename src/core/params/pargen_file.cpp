/*
 * Maps the 34 fixed elements of ParGen.xml onto ParGen members through one table, and every
 * direction uses that table: lookup by name, reading a parsed document, writing one, and getting
 * or setting one element by name. Each table entry reaches its member through an accessor
 * function, so reader and writer share one order and one set of names. Elements the table does not
 * know travel in ParGen::others, which the reader fills in file order and the writer appends after
 * the table's elements. Loading goes file, parsed document, StoredParGen, ParGen; saving goes
 * ParGen, document, text, atomic write.
 */
#include "core/params/pargen_file.h"

#include "core/common/xml_file.h"

namespace quillon::params {

namespace {

// How one element maps to the model: a text, a check box, or a fixed port.
struct Field {
    // The builders below set exactly one of text, flag and port. Readers test port first, then
    // text, and treat the rest as a flag, so an entry with none set would be read as a flag.
    std::string_view name;
    std::string* (*text)(ParGen&);
    bool* (*flag)(ParGen&);
    const char* port;
};

// Each instantiation is a separate plain function, so an octet index can sit in the table as a
// function pointer; capture-less lambdas convert to the same pointer type for the single members
// below.
template <std::size_t I>
std::string* eipIp(ParGen& p) {
    return &p.EtherNetIP_Master.IP[I];
}
template <std::size_t I>
std::string* eipSm(ParGen& p) {
    return &p.EtherNetIP_Master.SM[I];
}
template <std::size_t I>
std::string* eipGat(ParGen& p) {
    return &p.EtherNetIP_Master.GAT[I];
}
template <std::size_t I>
std::string* pnIp(ParGen& p) {
    return &p.PROFINET.IP[I];
}
template <std::size_t I>
std::string* pnSm(ParGen& p) {
    return &p.PROFINET.SM[I];
}
template <std::size_t I>
std::string* pnGat(ParGen& p) {
    return &p.PROFINET.GAT[I];
}

Field text(std::string_view name, std::string* (*f)(ParGen&)) {
    return {name, f, nullptr, nullptr};
}
Field flag(std::string_view name, bool* (*f)(ParGen&)) {
    return {name, nullptr, f, nullptr};
}
Field port(std::string_view name, const char* value) {
    return {name, nullptr, nullptr, value};
}

// The order here is the write order and also the index into StoredParGen::held, e.g.
// PROFINET_NB_IN is entry 29. The size 34 must stay equal to that of parGenElementNames and held.
// The table is built on the first call as a function-local static.
const std::array<Field, 34>& fields() {
    static const std::array<Field, 34> kFields = {
        text("EtherNetIP_Master_IP1", eipIp<0>),
        text("EtherNetIP_Master_IP2", eipIp<1>),
        text("EtherNetIP_Master_IP3", eipIp<2>),
        text("EtherNetIP_Master_IP4", eipIp<3>),
        text("EtherNetIP_Master_SM1", eipSm<0>),
        text("EtherNetIP_Master_SM2", eipSm<1>),
        text("EtherNetIP_Master_SM3", eipSm<2>),
        text("EtherNetIP_Master_SM4", eipSm<3>),
        text("EtherNetIP_Master_GAT1", eipGat<0>),
        text("EtherNetIP_Master_GAT2", eipGat<1>),
        text("EtherNetIP_Master_GAT3", eipGat<2>),
        text("EtherNetIP_Master_GAT4", eipGat<3>),
        flag("EtherNetIP_Master_EN_GAT", [](ParGen& p) { return &p.EtherNetIP_Master.EN_GAT; }),
        port("EtherNetIP_Master_Port", kEtherNetIPMasterPort),
        text("PROFINET_IP1", pnIp<0>),
        text("PROFINET_IP2", pnIp<1>),
        text("PROFINET_IP3", pnIp<2>),
        text("PROFINET_IP4", pnIp<3>),
        text("PROFINET_SM1", pnSm<0>),
        text("PROFINET_SM2", pnSm<1>),
        text("PROFINET_SM3", pnSm<2>),
        text("PROFINET_SM4", pnSm<3>),
        text("PROFINET_GAT1", pnGat<0>),
        text("PROFINET_GAT2", pnGat<1>),
        text("PROFINET_GAT3", pnGat<2>),
        text("PROFINET_GAT4", pnGat<3>),
        flag("PROFINET_EN_GAT", [](ParGen& p) { return &p.PROFINET.EN_GAT; }),
        port("PROFINET_PORT", kProfinetPort),
        text("PROFINET_NAME_STA", [](ParGen& p) { return &p.PROFINET_NAME_STA; }),
        text("PROFINET_NB_IN", [](ParGen& p) { return &p.PROFINET_NB_IN; }),
        text("PROFINET_NB_OUT", [](ParGen& p) { return &p.PROFINET_NB_OUT; }),
        flag("PROFINET_Create_Single_Module",
             [](ParGen& p) { return &p.PROFINET_Create_Single_Module; }),
        flag("PROFINET_ENABLE_DIAGNOSTIC", [](ParGen& p) { return &p.PROFINET_ENABLE_DIAGNOSTIC; }),
        text("PROFINET_DIAGNOSTIC_ADDRESS",
             [](ParGen& p) { return &p.PROFINET_DIAGNOSTIC_ADDRESS; }),
    };
    return kFields;
}

// Linear search over the 34 names; nullptr for any other name, including names held only in
// others.
const Field* findField(std::string_view name) {
    for (const Field& f : fields())
        if (f.name == name)
            return &f;
    return nullptr;
}

}  // namespace

const std::array<std::string_view, 34>& parGenElementNames() {
    // Copied once from the table, so the two lists cannot differ in order.
    static const std::array<std::string_view, 34> kNames = [] {
        std::array<std::string_view, 34> names;
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = fields()[i].name;
        return names;
    }();
    return kNames;
}

bool isParGenElement(std::string_view element) {
    return findField(element) != nullptr;
}

std::optional<std::string> elementText(const ParGen& values, std::string_view element) {
    if (const Field* f = findField(element)) {
        // The copy only satisfies the accessors' non-const parameter; `values` is never changed.
        ParGen v = values;  // the accessors hand out mutable pointers
        // A port always answers its fixed constant, whatever the file held.
        if (f->port)
            return std::string(f->port);
        if (f->text)
            return *f->text(v);
        return std::string(*f->flag(v) ? kChecked : kUnchecked);
    }
    // Only the first entry of others with that name is returned, the same one setElementText
    // updates.
    for (const auto& [name, text] : values.others)
        if (name == element)
            return text;
    return std::nullopt;
}

void setElementText(ParGen& values, std::string_view element, const std::string& text) {
    // A port entry has neither accessor, so setting it changes nothing and the name never lands in
    // others.
    if (const Field* f = findField(element)) {
        if (f->text)
            *f->text(values) = text;
        else if (f->flag)
            *f->flag(values) = text == kChecked;
        return;
    }
    for (auto& [name, value] : values.others)
        if (name == element) {
            value = text;
            return;
        }
    // A new name is appended, so the writer puts it after all earlier others.
    values.others.emplace_back(element, text);
}

StoredParGen readStoredParGen(const pugi::xml_document& doc) {
    StoredParGen stored;
    ParGen& values = stored.values;
    const pugi::xml_node root = common::documentRoot(doc);
    // Without a root the defaults stand and every held flag stays false.
    if (!root)
        return stored;
    for (std::size_t i = 0; i < fields().size(); ++i) {
        const Field& f = fields()[i];
        // Ports are skipped, so their held entries stay false and a stored port value is dropped;
        // the writer emits the constant instead.
        if (f.port)
            continue;
        // root.child gives the first child of that name; later children of the same name are not
        // read here and, being table names, are not collected into others below either.
        const pugi::xml_node e = root.child(std::string(f.name).c_str());
        if (!e)
            continue;
        stored.held[i] = true;
        // child_value is the text of the element's first text child and empty when it has none, so
        // <PROFINET_NB_IN/> reads as "" rather than the default while held still marks it present.
        const std::string value = e.child_value();
        if (f.text)
            *f.text(values) = value;
        else
            *f.flag(values) = value == kChecked;
    }
    // Only element nodes count, so comments such as the version comment are not collected; unknown
    // names keep file order, duplicates included.
    for (const pugi::xml_node e : root.children()) {
        if (e.type() == pugi::node_element && !findField(e.name()))
            values.others.emplace_back(e.name(), e.child_value());
    }
    return stored;
}

bool StoredParGen::holds(std::string ParGen::*field) const {
    // Finds the table entry by address: each text accessor is applied to a scratch ParGen, and the
    // entry whose pointer equals the member's address in that same object answers. A pointer to
    // member can name only the direct string members (NAME_STA, NB_IN, NB_OUT,
    // DIAGNOSTIC_ADDRESS), not octets; e.g. &ParGen::PROFINET_NB_IN matches entry 29 and returns
    // held[29].
    ParGen probe;
    for (std::size_t i = 0; i < fields().size(); ++i)
        if (fields()[i].text && fields()[i].text(probe) == &(probe.*field))
            return held[i];
    return false;
}

ParGen readParGen(const pugi::xml_document& doc) {
    return readStoredParGen(doc).values;
}

common::Result<std::optional<StoredParGen>> storedParGen(const common::XmlFile& file) {
    auto doc = file.document();
    if (!doc)
        return doc.error();
    // When document() yields no document, the result is an empty optional rather than an error or
    // defaults.
    if (!*doc)
        return std::optional<StoredParGen>();
    return std::optional<StoredParGen>(readStoredParGen(**doc));
}

common::Result<ParGen> parGenValues(const common::XmlFile& file) {
    auto stored = storedParGen(file);
    if (!stored)
        return stored.error();
    // No document yields the all-default ParGen, so callers here cannot tell that case from a file
    // holding every default.
    return *stored ? (*stored)->values : ParGen{};
}

common::Result<ParGen> loadParGen(const std::filesystem::path& path, const text::TextTable& texts) {
    return parGenValues(common::XmlFile::read(path, texts));
}

void writeParGen(const ParGen& values, pugi::xml_document& doc) {
    pugi::xml_node root = common::startProjectDocument(doc, kParGenRoot, kParGenVersionComment);
    ParGen v = values;  // the accessors hand out mutable pointers
    for (const Field& f : fields()) {
        // Ports write their constant, check boxes "1" or "0", text members their text unchanged.
        const std::string value = f.port   ? f.port
                                  : f.text ? *f.text(v)
                                           : (*f.flag(v) ? kChecked : kUnchecked);
        root.append_child(std::string(f.name).c_str()).text().set(value.c_str());
    }
    // Others follow the table in stored order, so reading the written document back restores the
    // same others list.
    for (const auto& [name, value] : values.others)
        root.append_child(name.c_str()).text().set(value.c_str());
}

std::string parGenToString(const ParGen& values) {
    pugi::xml_document doc;
    writeParGen(values, doc);
    return common::xmlToString(doc);
}

common::Status saveParGen(const ParGen& values, const std::filesystem::path& path,
                          const text::TextTable& texts) {
    return common::writeFileAtomically(path, parGenToString(values), texts);
}

}  // namespace quillon::params
