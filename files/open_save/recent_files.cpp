#include "files/open_save/recent_files.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/state/folders.h"
#include "files/open_save/project_open.h"
#include "files/open_save/save_prompt.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// "Pliku nie znaleziono: %s%s" with a line break and the path in place of the two "%s".
QString file_missing_text(const QString &file)
{
    QString text = read_lang_msg(QStringLiteral("msg_FileMissing"), QStringLiteral("Pliku nie znaleziono: %s%s"));
    for (const QString &part : {QStringLiteral("\n"), QDir::toNativeSeparators(file)}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0)
            text += part;
        else
            text.replace(at, 2, part);
    }
    return text;
}

} // namespace

void recent2(const QString &file_name, Form1State::RecentMenu &pm)
{
    if (file_name.isEmpty())
        return;
    auto &hints = pm.Hints;
    const auto found = std::find(hints.begin(), hints.end(), file_name);
    if (found != hints.end())
        *found = hints.front();
    else
        std::move_backward(hints.begin(), hints.end() - 1, hints.end());
    hints.front() = file_name;
}

bool plik1Click(int item)
{
    if (item < 0 || item >= int(Form1.PM_rec.Hints.size()))
        return false;
    const QString file = Form1.PM_rec.Hints[size_t(item)];
    const platform::Answer answer = czy_zapis();
    if (!QFileInfo(file).isFile()) {
        platform::ui().notice(file_missing_text(file));
        return false;
    }
    if (answer == platform::Answer::Cancel)
        return false;
    katalog_projektow = QFileInfo(file).absolutePath() + QLatin1Char('/');
    recent2(file, Form1.PM_rec);
    project_notifier().notify(&ProjectNotifier::controls_changed);
    return otworz(file);
}
