/*
 * Turns INI text into ordered sections and entries, looks them up by name, changes them and writes
 * them out again. The vectors hold the content and its order; the hash indexes hold only positions
 * in them. Each change to the vectors must therefore be matched in the indexes: an append adds one
 * position, a removal renumbers those behind it. Both ways of parsing end in read_line(), which
 * remembers the current section between calls.
 */
#include "platform/ini_document.h"

#include <algorithm>


namespace platform {

QString ini_fold(const QString &name)
{
    // Names are nearly always plain ASCII without blanks around them: those fold by
    // lowering A-Z, and one already folded is shared rather than copied. Every other name
    // takes Qt's full folding.
    bool folded = true;
    // One pass decides the path: the first character beyond ASCII ends it with the full folding,
    // and a capital letter only notes that a copy will be needed.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return name.trimmed().toCaseFolded();
        if (u >= 'A' && u <= 'Z')
            folded = false;
    }
    if (!name.isEmpty() && (name.front().isSpace() || name.back().isSpace()))
        return name.trimmed().toCaseFolded();
    if (folded)
        return name;
    QString out = name;
    for (QChar &c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(char16_t(c.unicode() + ('a' - 'A')));
    return out;
}

bool is_ini_comment(QStringView line)
{
    const QStringView t = line.trimmed();
    return !t.isEmpty() && t.front() == QChar(';');
}

bool ini_section_header(QStringView line, QString *name)
{
    const QStringView t = line.trimmed();
    // Text after the closing bracket makes the line no header, so "[a] x" is refused, while "[]"
    // opens a section with an empty name. The size test also keeps front() and back() off an empty
    // view.
    if (t.size() < 2 || t.front() != QChar('[') || t.back() != QChar(']'))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed().toString();
    return true;
}

bool split_ini_entry(QStringView line, QString *key, QString *value)
{
    // Only the first "=" separates: "a=b=c" gives the key "a" and the value "b=c".
    const qsizetype eq = line.indexOf(QChar('='));
    if (eq < 0)
        return false;
    const QStringView k = line.left(eq).trimmed();
    if (k.isEmpty())
        return false;
    *key = k.toString();
    *value = ini_entry_value(line.mid(eq + 1));
    return true;
}

QString ini_entry_value(QStringView after_equals)
{
    // Blanks at the end belong to the value: "  x " becomes "x ".
    qsizetype start = 0;
    while (start < after_equals.size() && after_equals.at(start).isSpace())
        ++start;
    return after_equals.mid(start).toString();
}

bool is_ascii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

namespace {

char16_t ascii_small(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c; }

} // namespace

// Names that IniNameEqual calls equal must get the same hash, or a lookup would miss them. Both
// paths therefore hash the folded characters: "Key" and " KEY " are both hashed as "key", whether
// the letters are lowered here or by Qt.
std::size_t IniNameHash::operator()(const QString &name) const
{
    const QStringView trimmed = QStringView(name).trimmed();
    // Small letters, in a buffer on the stack for the usual short ASCII names.
    constexpr qsizetype on_stack = 64;
    if (trimmed.size() <= on_stack) {
        QChar small[on_stack];
        qsizetype i = 0;
        for (; i < trimmed.size() && trimmed[i].unicode() < 0x80; ++i)
            small[i] = QChar(ascii_small(trimmed[i].unicode()));
        // The loop stops early at a character beyond ASCII; only a name it went through to the end
        // has its whole folded form in the buffer.
        if (i == trimmed.size())
            return name_hash(small, i);
    }
    return name_hash(trimmed.toString().toCaseFolded());
}

bool IniNameEqual::operator()(const QString &a, const QString &b) const
{
    const QStringView x = QStringView(a).trimmed();
    const QStringView y = QStringView(b).trimmed();
    if (is_ascii(x) && is_ascii(y)) {
        // Lengths can be compared before folding here, as lowering A-Z never changes the length of
        // an ASCII name.
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (ascii_small(x[i].unicode()) != ascii_small(y[i].unicode()))
                return false;
        return true;
    }
    // A few letters beyond ASCII fold to ASCII ones (the Kelvin sign to k): those compare
    // folded.
    return x.toString().toCaseFolded() == y.toString().toCaseFolded();
}

IniDocument IniDocument::parse(const QString &text)
{
    IniDocument doc;
    QStringView body(text);
    if (body.startsWith(QChar(0xFEFF)))
        body = body.mid(1);
    qsizetype start = 0;
    const qsizetype n = body.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = body.at(i);
        if (c != QChar('\r') && c != QChar('\n'))
            continue;
        doc.read_line(body.mid(start, i - start));
        // "\r\n" is one break; a lone "\r" or "\n" ends a line too.
        if (c == QChar('\r') && i + 1 < n && body.at(i + 1) == QChar('\n'))
            ++i;
        start = i + 1;
    }
    // The last line may lack a break. After a final break nothing is left, so no empty line is
    // read.
    if (start < n)
        doc.read_line(body.mid(start));
    return doc;
}

IniDocument IniDocument::parse_lines(const QStringList &lines)
{
    IniDocument doc;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line(lines.at(i));
        // A mark counts only at the start of the text; in a later line it stays part of the
        // content.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1);
        doc.read_line(line);
    }
    return doc;
}

void IniDocument::read_line(QStringView line)
{
    QString name, key, value;
    if (is_ini_comment(line))
        return;
    if (ini_section_header(line, &name)) {
        // A header seen before leads back to its old slot, so its further entries join the earlier
        // ones and the first spelling of the name is kept.
        reading_ = section_slot(name);
        if (reading_ < 0)
            reading_ = add_section(name);
        return;
    }
    // Until the first header reading_ is -1, which drops the entries before it.
    if (reading_ < 0 || !split_ini_entry(line, &key, &value))
        return;
    auto &index = key_index_[size_t(reading_)];
    auto &entries = sections_[size_t(reading_)].entries;
    // The key is copied into the index with the position the new entry is about to take. If it is
    // there already, only the value changes: "A=1", "B=2", "a=3" leave A=3 before B=2.
    const auto [at, added] = index.try_emplace(key, int(entries.size()));
    if (!added) {
        entries[size_t(at->second)].value = std::move(value);
        return;
    }
    entries.push_back({std::move(key), std::move(value)});
}

// The slot is the section's position in both sections_ and key_index_; -1 stands for a missing
// section.
int IniDocument::section_slot(const QString &name) const
{
    const auto found = section_index_.find(name);
    return found == section_index_.end() ? -1 : found->second;
}

// The name must not be in the document yet: the index would then lead to the new section and leave
// the earlier one out of reach. The two vectors grow together so that a slot fits both.
int IniDocument::add_section(const QString &name)
{
    const int slot = int(sections_.size());
    sections_.push_back({name, {}});
    key_index_.emplace_back();
    section_index_.insert_or_assign(name, slot);
    return slot;
}

// Needed after an entry is erased, since the ones behind it have moved down and their stored
// positions no longer fit.
void IniDocument::reindex_keys(int slot)
{
    auto &index = key_index_[size_t(slot)];
    index.clear();
    const auto &entries = sections_[size_t(slot)].entries;
    for (size_t i = 0; i < entries.size(); ++i)
        index.insert_or_assign(entries[i].key, int(i));
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const int slot = section_slot(section);
    if (slot < 0)
        return std::nullopt;
    const auto &index = key_index_[size_t(slot)];
    const auto found = index.find(key);
    if (found == index.end())
        return std::nullopt;
    return sections_[size_t(slot)].entries[size_t(found->second)].value;
}

QString IniDocument::value(const QString &section, const QString &key, const QString &fallback) const
{
    // A key that is present with an empty value gives the empty text, not the fallback.
    return value(section, key).value_or(fallback);
}

bool IniDocument::has_section(const QString &section) const { return section_slot(section) >= 0; }

bool IniDocument::has_key(const QString &section, const QString &key) const
{
    return value(section, key).has_value();
}

void IniDocument::set_value(const QString &section, const QString &key, const QString &value)
{
    int slot = section_slot(section);
    if (slot < 0)
        slot = add_section(section);
    // Taken only after add_section(), which may move the contents of both vectors as they grow.
    auto &index = key_index_[size_t(slot)];
    auto &entries = sections_[size_t(slot)].entries;
    const auto [at, added] = index.try_emplace(key, int(entries.size()));
    if (!added) {
        entries[size_t(at->second)].value = value;
        return;
    }
    entries.push_back({key, value});
}

bool IniDocument::remove_key(const QString &section, const QString &key)
{
    const int slot = section_slot(section);
    if (slot < 0)
        return false;
    const auto found = key_index_[size_t(slot)].find(key);
    if (found == key_index_[size_t(slot)].end())
        return false;
    auto &entries = sections_[size_t(slot)].entries;
    // With keys a, b and c at 0, 1 and 2, removing a puts b at 0 and c at 1. The position is read
    // from the index before reindex_keys() clears it.
    entries.erase(entries.begin() + found->second);
    reindex_keys(slot);
    return true;
}

bool IniDocument::remove_section(const QString &section)
{
    const int slot = section_slot(section);
    if (slot < 0)
        return false;
    // Both vectors lose the same position, which keeps each remaining section beside its own key
    // index. The key indexes stay valid, as they count within their section.
    sections_.erase(sections_.begin() + slot);
    key_index_.erase(key_index_.begin() + slot);
    // Sections behind the removed one have moved down by one slot, so the name index is built
    // anew.
    section_index_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        section_index_.insert_or_assign(sections_[i].name, int(i));
    return true;
}

void IniDocument::ensure_section(const QString &section)
{
    if (section_slot(section) < 0)
        add_section(section);
}

// The pointer leads into the vector: adding or removing a section can leave it dangling.
const IniDocument::Section *IniDocument::section(const QString &name) const
{
    const int slot = section_slot(name);
    return slot < 0 ? nullptr : &sections_[size_t(slot)];
}

QStringList IniDocument::section_names() const
{
    QStringList names;
    for (const auto &s : sections_)
        names << s.name;
    return names;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList out;
    // A missing section gives an empty list, just as a section without entries does.
    if (const Section *s = this->section(section))
        for (const auto &e : s->entries)
            out << e.key;
    return out;
}

QStringList IniDocument::to_lines() const
{
    QStringList lines;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0)
            lines << QString();
        lines << QChar('[') + sections_[i].name + QChar(']');
        // QString::replace changes the string it is called on, hence the copy of the value. A
        // "\r\n" inside a value becomes two blanks.
        for (const auto &e : sections_[i].entries)
            lines << e.key + QChar('=') + QString(e.value).replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' '));
    }
    return lines;
}

QString IniDocument::to_text() const
{
    QString text;
    for (const QString &line : to_lines())
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace platform
