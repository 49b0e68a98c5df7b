/*
 * Runs one input through the template engine three times, as a text, HTML and RTF template,
 * against a small project kept in global state. Each round writes the template file, has
 * wypelnij_wzorzec fill it and inspects the document or the refusal. The fresh state has to be
 * made first, since its constructor resets the globals that the folder and the project are then
 * written to.
 */
#include "fuzz/checks/fuzz_checks.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/cp1250.h"
#include "templates/open_project/document_template.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

void small_project()
{
    odcinki.assign(2, odcinek{});
    for (uint16_t p = 0; p < 2; ++p)
        for (uint16_t i = 0; i < 3; ++i) {
            wezel w;
            w.wez = QStringLiteral("W%1").arg(i);
            odcinki[p].wezly.push_back(w);
            kolizja k;
            // Gives 10, 2.5 and -5 for i = 0, 1 and 2, so both signs occur in each entry.
            k.odleglosc = 10.0 - i * 7.5;
            odcinki[p].kolizje.push_back(k);
        }
    biezacy_projekt.dane_proj.inwestor = QStringLiteral("<Łódź> & \"x\"");
}

// An unreadable file gives nullopt, kept apart from an empty document, which blank input may
// rightly produce.
std::optional<QByteArray> read_all(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

} // namespace

// The document templates: a template of any content, in each output type, is made into a
// document in bounded time, or refused with a message; a document holds no block mark, and
// a plain text without tags, blocks, comments or header comes out whole.
FuzzViolation check_document_template(const QByteArray &input)
{
    FreshProgramState state;
    QTemporaryDir dir;
    katalog_konfiguracji = dir.path() + QLatin1Char('/');
    QDir().mkpath(templates_folder());
    small_project();
    QElapsedTimer clock;
    clock.start();
    for (const char *type : {"txt", "htm", "rtf"}) {
        const QString path = templates_folder() + QStringLiteral("f.wzr");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write the template");
        f.write(QByteArray("<HEADER>\r\n<TYPE>") + type + "</TYPE>\r\n<FILE_NAME>d</FILE_NAME>\r\n</HEADER>\r\n" + input);
        f.close();
        // Otherwise an error left by the previous type would pass for this type's refusal message.
        state.forget_messages();
        const DocumentResult r = wypelnij_wzorzec(path, false);
        if (!r.made) {
            if (r.error.isEmpty() || state.messages({"error"}).isEmpty())
                return QStringLiteral("no document and no message (%1)").arg(QLatin1String(type));
            continue;
        }
        const auto bytes = read_all(r.output);
        if (!bytes)
            return QStringLiteral("the document reported made is missing");
        if (bytes->contains('\x0E') || bytes->contains('\x0F'))
            return QStringLiteral("a block mark is left in the %1 document").arg(QLatin1String(type));
        const QString body = platform::decode_cp1250(input);
        // The bytes must also survive decoding and encoding, or a difference could come from the
        // code page alone.
        const bool plain = !input.contains('<') && !input.contains('@') && !input.contains('/') && !input.contains('~')
                           && !input.contains('\x0E') && !input.contains('\x0F')
                           && platform::encode_cp1250(body) == input;
        if (plain && QLatin1String(type) == QLatin1String("txt")) {
            QStringList lines = platform::split_lines(body);
            const QString expected = lines.join(QStringLiteral("\r\n")).trimmed();
            const QString got = platform::decode_cp1250(*bytes);
            // Outer white space is dropped and one line end added: " a\nb\n\n" must give
            // "a\r\nb\r\n", and a blank text an empty document.
            if (got != (expected.isEmpty() ? QString() : expected + QStringLiteral("\r\n")))
                return QStringLiteral("a plain text came out changed: ") + shown(got);
        }
    }
    // The three types share one budget, 3 seconds plus 1 ms per input byte: 2000 bytes may take
    // 5000 ms.
    if (clock.elapsed() > 3000 + input.size())
        return QStringLiteral("making the documents took %1 ms").arg(clock.elapsed());
    return std::nullopt;
}
