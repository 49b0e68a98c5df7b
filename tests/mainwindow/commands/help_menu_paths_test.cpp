// The help guides against the menus: every menu path a guide names ("Narzędzia → Kosztorys",
// "Tools → Cost estimate") is a command of that menu as the guide's language captions it.
// The guides sent the treatment-plant page to "Widok" / "View", where the command is in
// "Narzędzia" / "Tools".
#include "files/language/caption_table.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/commands/menu_layout.h"
#include "mainwindow/commands/shortcuts.h"
#include "platform/ini_file.h"
#include "trasomat_paths.h"

#include "qt_gtest_printers.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString source_dir = QStringLiteral(TRASOMAT_SOURCE_DIR);

struct Guide {
    const char *language; // the language file
    const char *help;     // the guide
};

// The caption an entry of the main window shows in a language: the language file's, else
// the built-in one; without its mnemonic marks.
QString caption_in(const platform::IniDocument &lng, const QString &name)
{
    QString builtin;
    if (const ActionEntry *action = find_main_window_action(name))
        builtin = action->caption;
    else if (const MenuEntry *menu = find_main_window_menu(name))
        builtin = menu->caption;
    return caption_without_mnemonics(lng.value(QStringLiteral("Form1"), name).value_or(builtin)).trimmed();
}

// The menu paths of a guide: the quoted "menu → command" texts.
QList<QStringList> menu_paths(const QString &html)
{
    static const QRegularExpression quoted(QString::fromUtf8("[“„]([^”]*→[^”]*)”"));
    QList<QStringList> paths;
    for (auto it = quoted.globalMatch(html); it.hasNext();) {
        QStringList parts = it.next().captured(1).split(QString::fromUtf8("→"));
        for (QString &part : parts)
            part = part.trimmed();
        paths << parts;
    }
    return paths;
}

// Whether the menu bar's menu captioned `menu` holds an entry captioned `command`, in the
// menu itself or in one of its submenus.
bool menu_holds(const platform::IniDocument &lng, const QString &menu, const QString &command)
{
    for (const MenuEntry &bar : main_window_menus()) {
        if (!bar.in_menu_bar || caption_in(lng, bar.name) != menu)
            continue;
        QStringList entries = bar.entries;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (caption_in(lng, entries[i]) == command)
                return true;
            if (const MenuEntry *sub = find_main_window_menu(entries[i]); sub && sub->parent == bar.name)
                entries << sub->entries;
        }
    }
    return false;
}

TEST(HelpMenuPaths, EveryMenuPathOfTheGuidesIsACommandOfThatMenu)
{
    for (const Guide &guide : {Guide{"polski", "polski"}, Guide{"english", "english"}}) {
        SCOPED_TRACE(guide.help);
        const platform::IniFile lng = platform::read_ini_file(source_dir + "/lang/" + guide.language + ".lng");
        ASSERT_TRUE(lng.exists);
        QFile file(source_dir + "/data/help/" + guide.help + ".html");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QStringList> paths = menu_paths(QString::fromUtf8(file.readAll()));
        EXPECT_GE(paths.size(), 10); // the guide still names its commands by their menus
        for (const QStringList &path : paths) {
            ASSERT_EQ(path.size(), 2) << path.join(" > ").toStdString();
            EXPECT_TRUE(menu_holds(lng.document, path[0], path[1])) << path.join(" > ").toStdString();
        }
    }
}

// The guides' list of keys names what a key does now: Ctrl+I interpolates the node's
// terrain at once ("Interpolate ground level"), where the guides still said that it marked
// the ground for interpolation, as a "*" in the name once did. The key and the command come
// from the window's tables.
TEST(HelpMenuPaths, TheGuidesNameTheCommandOfTheInterpolationKey)
{
    const QString command = QStringLiteral("a_NodeInterpolation");
    QKeySequence key;
    for (const ShortcutEntry &entry : main_window_shortcuts())
        if (entry.name == command)
            key = entry.key;
    ASSERT_FALSE(key.isEmpty());
    QStringList parts;
    for (const QString &part : key.toString(QKeySequence::PortableText).split(QLatin1Char('+')))
        parts << "<kbd>" + part + "</kbd>";
    const QString kbd = parts.join(QLatin1Char('+'));
    for (const Guide &guide : {Guide{"polski", "polski"}, Guide{"english", "english"}}) {
        SCOPED_TRACE(guide.help);
        const platform::IniFile lng = platform::read_ini_file(source_dir + "/lang/" + guide.language + ".lng");
        ASSERT_TRUE(lng.exists);
        QFile file(source_dir + "/data/help/" + guide.help + ".html");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        const qsizetype at = html.indexOf(kbd + QString::fromUtf8(" – "));
        ASSERT_GE(at, 0) << "the guide lists the key " << kbd.toStdString();
        const qsizetype end = html.indexOf(QLatin1String("</li>"), at);
        const QString said = html.mid(at, end - at);
        const QString caption = caption_in(lng.document, command);
        EXPECT_TRUE(said.contains(caption)) << said.toStdString() << " does not name " << caption.toStdString();
    }
}

} // namespace
