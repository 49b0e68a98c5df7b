#include "fuzz/checks/fuzz_checks.h"

#include "core/model/project_state.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "templates/open_project/open_project_tags.h"
#include "templates/tskojarzone_state.h"

#include <QElapsedTimer>

namespace {

// A small project whose node comment, crossing and tube labels are the input itself, so
// that tags inside the values are reached too.
void project_around(const QString &text)
{
    biezacy_projekt.dane_proj.inwestor = QStringLiteral("Łódź");
    biezacy_projekt.dane_proj.wlas1 = QStringLiteral("12.5");
    odcinki.assign(1, odcinek{});
    odcinek &o = odcinki[0];
    for (uint16_t i = 1; i <= 2; ++i) {
        wezel w;
        w.id = i;
        w.wez = QStringLiteral("K%1").arg(i);
        w.kom = text;
        w.ter_ef = {101.5, 101.5};
        w.dno = {99.0, 98.8};
        w.fi = {200, 200};
        w.dlug = 50;
        o.wezly.push_back(w);
    }
    kolizja k;
    k.opis = text;
    k.medium = QStringLiteral("gaz");
    o.kolizje.push_back(k);
    oslonowa r;
    r.opis = text;
    r.wezel_id = 1;
    o.oslonowe.push_back(r);
}

} // namespace

// The tag engine: a line of any content is filled in bounded time (unbalanced quotes,
// tags inside values and comments that name comments included), the same each time,
// without "~", and the rich text of an "rtf" fill holds the same text as the line.
FuzzViolation check_template(const QByteArray &input)
{
    FreshProgramState state;
    const QString line = QString::fromUtf8(input);
    project_around(line);
    QElapsedTimer clock;
    clock.start();
    for (const int32_t l4 : {0, 1, 11111, -1}) {
        const QString first = wypelnij_linie(line, QStringLiteral("txt"), 0, 0, 0, l4);
        if (first.contains(QLatin1Char('~')))
            return QStringLiteral("a \"~\" is left in the filled line");
        if (wypelnij_linie(line, QStringLiteral("htm"), 0, 0, 0, l4) != first)
            return QStringLiteral("filled twice, the line differs");
        if (!line.contains(QLatin1String("@_")) && first != QString(line).remove(QLatin1Char('~')))
            return QStringLiteral("a line without tags changed");
        tskojarzone.re.clear();
        if (wypelnij_linie(line, QStringLiteral("rtf"), 0, 0, 0, l4) != first)
            return QStringLiteral("the rtf fill returns another line");
        if (tskojarzone.re.plain_text() != first + QStringLiteral("\r\n"))
            return QStringLiteral("the rich text differs from the line: ") + shown(tskojarzone.re.plain_text());
    }
    if (clock.elapsed() > 2000 + input.size())
        return QStringLiteral("filling took %1 ms").arg(clock.elapsed());
    if (!state.messages({"error", "warning"}).isEmpty() && !line.contains(QLatin1String("@_")))
        return QStringLiteral("a line without tags showed a message");
    return std::nullopt;
}
