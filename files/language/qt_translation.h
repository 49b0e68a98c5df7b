#pragma once
#include <QString>
#include <QStringList>

// Qt's own texts (the standard buttons "Yes", "No" and "Cancel", the file dialogs, the
// edit menus of text fields) in the program's language: the translation "qtbase_<code>.qm"
// of the language, looked up in Qt's translations folder and then in `extra_folders`.
// English needs none: Qt's texts are English. Each call replaces the translation installed
// before; it needs the application object.

// The Qt language code of a language of the program: "pl" for "polski", empty for any
// other ("english").
QString qt_language_code(const QString &language);

// Installs the translation of `language` in place of the one installed before (English
// removes it). False when the language has a translation that was not found, or when no
// application object exists: Qt's texts are then English.
bool load_qt_translation(const QString &language, const QStringList &extra_folders = {});
