// What a screen reader finds in the counting window: every control it reaches has a name that
// says what the control is for, and no two controls of a kind read the same (a button and the
// menu item that does the same may share a name; two items of one menu may not).
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace bf {
namespace {

    // The things a user works or reads as a whole: boxes, buttons, options, lists, tabs, menu
    // items, pictures, bars. Labels and the panels that hold controls are left out.
    bool IsControl(QAccessible::Role role)
    {
        switch (role) {
        case QAccessible::PushButton:
        case QAccessible::RadioButton:
        case QAccessible::CheckBox:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::PageTab:
        case QAccessible::PageTabList:
        case QAccessible::MenuItem:
        case QAccessible::Graphic:
        case QAccessible::ProgressBar:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
            return true;
        default:
            return false;
        }
    }

    struct Control {
        QString name;
        QString kind; // its role, and for a menu item the menu it is in
        std::string what; // the class and the text of the control, for the failure message
    };

    void Collect(QAccessibleInterface* node, std::vector<Control>& out, int depth = 0)
    {
        if (!node || depth > 40)
            return;
        if (IsControl(node->role())) {
            QString kind = QString::number(int(node->role()), 16);
            if (node->role() == QAccessible::MenuItem && node->parent())
                kind += node->parent()->text(QAccessible::Name);
            QString what = kind;
            if (QObject* o = node->object())
                what = QString::fromLatin1(o->metaObject()->className());
            what += QStringLiteral(" \"") + node->text(QAccessible::Value).left(40)
                + QLatin1Char('"');
            // A drop-down reads as its text on Linux; the caption it is labelled by names it.
            QString name = node->text(QAccessible::Name);
            if (node->role() == QAccessible::ComboBox) {
                const auto labels = node->relations(QAccessible::Label);
                name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
            }
            out.push_back({ name, kind, what.toStdString() });
        }
        for (int i = 0; i < node->childCount(); ++i)
            Collect(node->child(i), out, depth + 1);
    }

    class Accessibility : public test::ProgramTest {
    protected:
        CountingWindow& w() { return program->Counting(); }

        std::vector<Control> Controls()
        {
            std::vector<Control> controls;
            Collect(QAccessible::queryAccessibleInterface(&w()), controls);
            return controls;
        }

        // Every control named, and each name once.
        void ExpectNamedApart(const char* when)
        {
            SCOPED_TRACE(when);
            const std::vector<Control> controls = Controls();
            EXPECT_GT(controls.size(), 2u * kTaxa);
            std::map<std::pair<QString, QString>, int> uses;
            for (const Control& c : controls) {
                EXPECT_FALSE(c.name.trimmed().isEmpty()) << c.what;
                ++uses[{ c.kind, c.name }];
            }
            for (const Control& c : controls)
                EXPECT_EQ((uses[{ c.kind, c.name }]), 1) << c.name.toStdString() << ": " << c.what;
        }

        static QString NameOf(QWidget* control)
        {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
            return a ? a->text(QAccessible::Name) : QString();
        }
    };

    TEST_F(Accessibility, EveryControlOfTheCountingWindowIsNamedForWhatItIsFor)
    {
        StartCounting();
        ExpectNamedApart("counting");
        w().modifyButton->click(); // the "Rename" buttons show, the key-number labels work
        ExpectNamedApart("edit mode");
        w().resumeButton->click();

        EXPECT_EQ(NameOf(w().basisOptions[0]), "Set alarm: All total");
        EXPECT_EQ(NameOf(w().basisOptions[1]), "Set alarm: Subtotal-1");
        EXPECT_EQ(NameOf(w().basisOptions[2]), "Set alarm: Subtotal-2");
        EXPECT_EQ(NameOf(w().board.NameBox(12)), "Name of taxon 12");
        EXPECT_EQ(NameOf(w().board.CountBox(100)), "Count of taxon 100");
        EXPECT_EQ(NameOf(w().parameterBoxes[3]), "Parameter 3: Additional info-3");
    }

    // The names follow the captions they are made from: a subtotal or a parameter renamed is read
    // under its new name, and two subtotals of one name still read apart.
    TEST_F(Accessibility, NamesFollowTheSubtotalAndParameterNames)
    {
        StartCounting();
        program->st.Header[2][2] = QStringLiteral("Trees");
        program->st.Header[3][2] = QStringLiteral("Herbs");
        w().fileDisplay.ShowSubtotalNames();
        EXPECT_EQ(NameOf(w().basisOptions[1]), "Set alarm: Subtotal-1 (Trees)");
        EXPECT_EQ(NameOf(w().basisOptions[2]), "Set alarm: Subtotal-2 (Herbs)");
        EXPECT_EQ(NameOf(w().totalBoxes[1]), "Subtotal-1 (Trees)");
        program->st.ParName[3] = QStringLiteral("pH:");
        w().editMode.ShowParameterName(3);
        EXPECT_EQ(NameOf(w().parameterBoxes[3]), "Parameter 3: pH");
        EXPECT_EQ(NameOf(w().renameParameterButtons[3]), "Rename parameter 3: pH");
        ExpectNamedApart("renamed");

        program->st.Header[3][2] = QStringLiteral("Trees");
        w().fileDisplay.ShowSubtotalNames();
        EXPECT_EQ(NameOf(w().basisOptions[2]), "Set alarm: Subtotal-2 (Trees)");
        EXPECT_EQ(NameOf(w().totalBoxes[2]), "Subtotal-2 (Trees)");
    }

    // The totals' captions come from the sheet's header: the labels, the names a screen reader
    // reads and the captions the diagram's basis menu takes are one text, each subtotal its own
    // (swapped or empty names included), and a name the header holds is the caption before the
    // labels are written again.
    TEST_F(Accessibility, TotalCaptionsAreTheHeadersSubtotalNames)
    {
        StartCounting();
        struct Case {
            QString sub1, sub2;
            std::array<const char*, 3> names; // of the totals' boxes
        };
        const Case cases[] = {
            { "Trees", "Herbs", { "All total", "Subtotal-1 (Trees)", "Subtotal-2 (Herbs)" } },
            { "Subtotal-2", "Subtotal-1",
                { "All total", "Subtotal-1 (Subtotal-2)", "Subtotal-2 (Subtotal-1)" } },
            { "", "Ratio:", { "All total", "Subtotal-1", "Subtotal-2 (Ratio:)" } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE((c.sub1 + QLatin1Char('/') + c.sub2).toStdString());
            program->st.Header[2][2] = c.sub1;
            program->st.Header[3][2] = c.sub2;
            const std::array<QString, 3> captions = { QStringLiteral("All total:"),
                c.sub1 + QLatin1Char(':'), c.sub2 + QLatin1Char(':') };
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(program->BasisCaption(i).toStdString(), captions[i].toStdString()) << i;
            w().fileDisplay.ShowSubtotalNames();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(w().totalLabels[i]->text().toStdString(), captions[i].toStdString()) << i;
                EXPECT_EQ(NameOf(w().totalBoxes[i]).toStdString(), c.names[i]) << i;
            }
        }
    }

} // namespace
} // namespace bf
