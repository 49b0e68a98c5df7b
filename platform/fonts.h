#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace platform {

// What the desktop knows of fonts for the drawing: the installed font faces and the folder
// of the CAD program that opens drawing files (its "fonts" subfolder holds shape fonts).
class Fonts {
public:
    virtual ~Fonts() = default;
    // The installed font faces, in no particular order.
    virtual QStringList installed_faces() const = 0;
    // The folder of the CAD program that opens drawing files; empty when none is known.
    virtual QString cad_program_folder() const = 0;
    // The installed font files: each face's full name (family and style, "DejaVu Sans
    // Bold") with the name of its file, sorted by face name; empty when none is known.
    virtual QList<QPair<QString, QString>> font_files() const { return {}; }
};

// The fonts in force: the installed ones, else the desktop's.
Fonts &fonts();
// Installs an implementation (not owned); nullptr restores the default.
void set_fonts(Fonts *implementation);

// The font database of the running application: its families while a QGuiApplication
// exists (the database needs one), else none. No CAD program folder is known: programs on
// this desktop keep their shape fonts apart from their executables, so the user picks the
// folder.
class DesktopFonts : public Fonts {
public:
    QStringList installed_faces() const override;
    QString cad_program_folder() const override;
    // Asks fontconfig (fc-list); empty when it cannot be asked.
    QList<QPair<QString, QString>> font_files() const override;
};

// Test double: answers what the test put in.
class FakeFonts : public Fonts {
public:
    QStringList faces;
    QString cad_folder;
    QList<QPair<QString, QString>> files;
    QStringList installed_faces() const override { return faces; }
    QString cad_program_folder() const override { return cad_folder; }
    QList<QPair<QString, QString>> font_files() const override { return files; }
};

class ScopedFakeFonts {
public:
    ScopedFakeFonts() { set_fonts(&fake); }
    ~ScopedFakeFonts() { set_fonts(nullptr); }
    FakeFonts fake;
};

} // namespace platform
