#pragma once
#include "files/language/language.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A language file holding `text` (UTF-8, "[section]" and "key=value" lines) is the one in
// use (`plik_jezyka`) for the life of this object.
class ScopedLanguageFile {
public:
    explicit ScopedLanguageFile(const QByteArray &text) : previous_(plik_jezyka)
    {
        const QString path = dir_.filePath("test.lng");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("[format]\r\nutf=1\r\n" + text);
        plik_jezyka = path;
    }
    ~ScopedLanguageFile() { plik_jezyka = previous_; }
    ScopedLanguageFile(const ScopedLanguageFile &) = delete;
    ScopedLanguageFile &operator=(const ScopedLanguageFile &) = delete;

private:
    QTemporaryDir dir_;
    QString previous_;
};
