#pragma once
#include <QString>

#include <vector>

// The rich-text output of the tag engine: a list of runs, each a text with its font name
// and style, that can be written as RTF, plain text or HTML. Text is always inserted at the
// caret, which stands at the end of the text.

struct TextAttributes {
    QString font_name = QStringLiteral("Arial");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TextAttributes &) const = default;
};

struct TextRun {
    QString text;
    TextAttributes attributes;
    bool operator==(const TextRun &) const = default;
};

class RichText {
public:
    // The attributes new text takes ("the attributes at the caret") and the document's own
    // default attributes.
    TextAttributes SelAttributes;
    TextAttributes DefAttributes;
    // The length of the selection; the caret never selects text here.
    int SelLength = 0;
    // The document's font size in points; 0 leaves the reader's default.
    int font_size = 0;

    // Inserts the text at the caret with the attributes at the caret. Adjacent runs of the
    // same attributes are merged.
    void insert(const QString &text);
    void clear();
    const std::vector<TextRun> &runs() const { return runs_; }
    bool empty() const { return runs_.empty(); }

    // The text without attributes.
    QString plain_text() const;
    // A complete RTF document: font table of the fonts used, "\b", "\i", "\ul" for the
    // styles, "\par" for each line break, characters beyond ASCII as "\uN?".
    QString rtf() const;
    // An HTML fragment: "<b>", "<i>", "<u>" and a font face for each run, "<br>" for each
    // line break, the HTML special characters escaped.
    QString html() const;

private:
    std::vector<TextRun> runs_;
};
