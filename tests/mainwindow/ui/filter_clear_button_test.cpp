#include "files/widgets/ui/text_editors.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"

#include <QImage>
#include <QLineEdit>
#include <QtTest>

// The profile filter's phrase field gets its clear button only once it has painted (the
// button's icon loads the icon theme, which the start's first paint does not wait for), at
// once when it takes text or the focus first; an empty field looks the same either way.
class FilterClearButtonTest : public QObject {
    Q_OBJECT

private slots:
    void the_phrase_field_has_its_button_once_painted()
    {
        ProfileTabBarFilter filter;
        QLineEdit *field = filter.e_FilterPhrase;
        QVERIFY(!field->isClearButtonEnabled());
        const QSize hint = field->sizeHint();
        filter.resize(filter.sizeHint());
        const QImage before = field->grab().toImage(); // its first paint, without the button
        QVERIFY(!field->isClearButtonEnabled());
        filter.show();
        QTRY_VERIFY(field->isClearButtonEnabled());
        QCOMPARE(field->sizeHint(), hint);
        QCOMPARE(field->grab().toImage(), before);
        // The button does its work once there is text to clear.
        QTest::keyClicks(field, QStringLiteral("Kana"));
        const auto buttons = field->findChildren<QAction *>();
        QVERIFY(std::any_of(buttons.begin(), buttons.end(), [](QAction *a) { return a->isVisible(); }));
    }

    // A field that gets text or the focus before it paints has its button at once.
    void text_or_focus_first_bring_the_button_at_once_data()
    {
        QTest::addColumn<bool>("by_text");
        QTest::newRow("text") << true;
        QTest::newRow("focus") << false;
    }

    void text_or_focus_first_bring_the_button_at_once()
    {
        QFETCH(bool, by_text);
        QLineEdit field;
        add_clear_button_once_painted(field);
        if (by_text) {
            field.setText(QStringLiteral("Kana"));
        } else {
            QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(&field, &in);
        }
        QVERIFY(field.isClearButtonEnabled());
    }
};

QTEST_MAIN(FilterClearButtonTest)
#include "filter_clear_button_test.moc"
