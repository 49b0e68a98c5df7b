#include "files/widgets/ui/text_editors.h"
#include "mainwindow/ui/profile_tab_bar_filter.h"

#include <QImage>
#include <QLineEdit>
#include <QtTest>

// The profile filter's phrase field gets its clear button only when it takes text or the
// focus first (the button's icon loads the icon theme, which a start that shows the field
// empty does not wait for); an empty field looks the same either way.
class FilterClearButtonTest : public QObject {
    Q_OBJECT

private slots:
    void the_phrase_field_has_its_button_once_used()
    {
        ProfileTabBarFilter filter;
        QLineEdit *field = filter.e_FilterPhrase;
        QVERIFY(!field->isClearButtonEnabled());
        const QSize hint = field->sizeHint();
        filter.resize(filter.sizeHint());
        const QImage before = field->grab().toImage(); // painted without the button
        filter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        QVERIFY(!field->isClearButtonEnabled());
        field->setClearButtonEnabled(true);
        QCOMPARE(field->sizeHint(), hint);
        QCOMPARE(field->grab().toImage(), before);
        field->setClearButtonEnabled(false);
        // The button does its work once there is text to clear.
        QTest::keyClicks(field, QStringLiteral("Kana"));
        QVERIFY(field->isClearButtonEnabled());
        const auto buttons = field->findChildren<QAction *>();
        QVERIFY(std::any_of(buttons.begin(), buttons.end(), [](QAction *a) { return a->isVisible(); }));
    }

    // A field that gets text or the focus has its button at once.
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
        add_clear_button_when_used(field);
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
