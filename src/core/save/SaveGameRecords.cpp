#include "core/save/SaveGameRecords.h"

#include <algorithm>
#include <functional>

namespace OrbelSystem {

namespace {
// Finds whether a record declares a field of the given name.
struct FieldNameProbe {
    std::string_view sought;
    bool found = false;
    template <class T>
    void operator()(std::string_view name, T&, host::FieldOpts = {}) {
        found = found || name == sought;
    }
};
}  // namespace

bool ContentGameStateFields::IsFieldName(std::string_view name) {
    FieldNameProbe probe{name};
    VisitFields(probe);
    return probe.found;
}

namespace {
// A game's saves are all about the same size; reserving the last one's spares the growing copies.
size_t lastWrittenSize = 0;
}  // namespace

ContentGameState::ContentGameState() { readContext_.prefix = std::string(TypeName); }

ContentGameState::~ContentGameState() { lastWrittenSize = std::max(lastWrittenSize, written_.size()); }

void ContentGameState::ReserveWritten() { written_.reserve(lastWrittenSize + lastWrittenSize / 16); }

std::string_view ContentGameState::NameOf(const Entry& entry) const {
    if (!entry.written) return entry.node.name();
    return TextOf(entry).substr(1, entry.nameSize);
}

namespace {
size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
bool Before(size_t hash, std::string_view name, size_t otherHash, std::string_view otherName) {
    return hash != otherHash ? hash < otherHash : name < otherName;
}
}  // namespace

void ContentGameState::UpdateIndex() const {
    if (!indexStale_) return;
    indexStale_ = false;
    index_.clear();
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].kept) continue;
        const std::string_view name = NameOf(entries_[i]);
        index_.push_back({HashOf(name), name, i});
    }
    // Hashes first: most comparisons are then of two numbers, not of two names.
    std::stable_sort(index_.begin(), index_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return Before(a.hash, a.name, b.hash, b.name); });
    // Of equal names the last written counts, else the first read; the others are left out of the text.
    size_t kept = 0;
    for (size_t first = 0, end; first < index_.size(); first = end) {
        for (end = first + 1; end < index_.size() && index_[end].name == index_[first].name;) ++end;
        const size_t winner = entries_[index_[end - 1].entry].written ? end - 1 : first;
        for (size_t i = first; i < end; ++i)
            if (i != winner) entries_[index_[i].entry].kept = false;
        index_[kept++] = index_[winner];
    }
    index_.resize(kept);
}

const ContentGameState::Entry* ContentGameState::FindEntry(std::string_view name) const {
    UpdateIndex();
    // The game reads its entries in the order it wrote them: the one found last, or the next, is most
    // often the one asked for.
    for (const size_t i : {lastFound_, lastFound_ + 1})
        if (i < entries_.size() && entries_[i].kept && NameOf(entries_[i]) == name) {
            lastFound_ = i;
            return &entries_[i];
        }
    const size_t hash = HashOf(name);
    auto it = std::lower_bound(index_.begin(), index_.end(), name, [hash](const IndexEntry& entry, std::string_view n) {
        return Before(entry.hash, entry.name, hash, n);
    });
    if (it == index_.end() || it->name != name) return nullptr;
    lastFound_ = it->entry;
    return &entries_[it->entry];
}

pugi::xml_node ContentGameState::Find(std::string_view name) const {
    const Entry* found = FindEntry(name);
    if (!found) return {};
    Entry& entry = entries_[static_cast<size_t>(found - entries_.data())];
    if (!entry.node) {
        if (!writtenRead_) writtenRead_ = doc_.append_child("written");
        entry.node = host::AppendXmlFragment(writtenRead_, TextOf(entry));
    }
    return entry.node;
}

std::vector<std::string> ContentGameState::EntryNames() const {
    UpdateIndex();
    std::vector<std::string> out;
    for (bool trailing : {false, true})
        for (const Entry& entry : entries_)
            if (entry.kept && entry.trailing == trailing) out.emplace_back(NameOf(entry));
    return out;
}

void ContentGameState::AppendEntries(std::string& text, bool trailing) const {
    for (const Entry& entry : entries_) {
        if (!entry.kept || entry.trailing != trailing) continue;
        if (entry.written) text.append(TextOf(entry));
        else host::AppendXmlNode(text, entry.node);
    }
}

std::string ContentGameState::Text() {
    UpdateIndex();
    // A game's saves are all about the same size; reserving the last one's spares the growing copies.
    static size_t lastSize = 0;
    std::string text;
    text.reserve(lastSize + lastSize / 16);
    host::AppendXmlPrologue(text, {});
    text += "<ContentGameState>";
    AppendEntries(text, false);
    const host::XmlPath root{nullptr, TypeName};
    host::XmlTextWriter writer(writeContext_, text, root);
    writer.Fields(static_cast<const ContentGameStateFields&>(*this));
    AppendEntries(text, true);
    text += "</ContentGameState>";
    lastSize = text.size();
    return text;
}

bool ContentGameState::Parse(std::string text, std::string_view contextName) {
    text_ = std::move(text);
    entries_.clear();
    written_.clear();
    writtenRead_ = {};
    indexStale_ = true;
    readContext_.prefix = std::string(contextName);
    if (!host::ParseXmlInPlace(text_, doc_, contextName)) return false;
    const pugi::xml_node root = doc_.document_element();
    if (!host::xmldetail::NameIs(root, TypeName)) {
        readContext_.Fault({}, "expected root element '" + std::string(TypeName) + "', found '" + root.name() + "'");
        doc_.reset();
        return false;
    }
    // Entries before the first runtime field lead, the others trail; the runtime fields are read from the
    // first of them on.
    pugi::xml_node firstField;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (IsFieldName(c.name())) {
            if (!firstField) firstField = c;
            continue;
        }
        entries_.push_back({c, 0, 0, 0, false, static_cast<bool>(firstField)});
    }
    const size_t before = readContext_.faults;
    host::XmlReader reader(readContext_, TypeName);
    reader.RecordFrom(root, firstField, static_cast<ContentGameStateFields&>(*this), reader.PathChain());
    return readContext_.faults == before;
}

}  // namespace OrbelSystem
