/*
 * Keeps at most one Qt translation installed and swaps it when the language changes. The old one
 * goes first, whatever happens next, so English or a failed search leaves Qt's own texts.
 */
#include "files/language/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
// The installed translation; the application keeps a pointer to it while installed.
std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
} // namespace

QString qt_language_code(const QString &language)
{
    return language == u"polski" ? QStringLiteral("pl") : QString();
}

bool load_qt_translation(const QString &language, const QStringList &extra_folders)
{
    std::unique_ptr<QTranslator> &current = installed();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QString code = qt_language_code(language);
    if (code.isEmpty())
        return true;
    if (!QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral("qtbase_") + code;
    QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    folders << extra_folders;
    // The first folder that holds a loadable file wins, Qt's own before the extra ones.
    for (const QString &folder : folders) {
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator.get());
            // Moving the owner does not move the translator, so the pointer the application was
            // given stays valid.
            current = std::move(translator);
            return true;
        }
    }
    return false;
}
