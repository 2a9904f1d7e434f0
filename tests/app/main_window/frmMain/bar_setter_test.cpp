#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/main_window/frmMain/window_controls.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"
#include "platform/hosting/control_site.h"
#include "tests/platform/forms/app.h"

namespace {

using platform::forms::ControlDef;
using platform::forms::Form;
using platform::forms::Kind;
using platform::hosting::ControlSite;
using Reports = std::vector<std::string>;

// A compile's two bars on a form: the one set through the setters made once, the other
// through SetBarMax and SetBarValue at each set. Both have the stored settings of a bar of
// the main window.
struct TwoBars {
    TwoBars()
        : form("frmBars")
        , fast(AddBar("pgEmphaty1", 120))
        , plain(AddBar("pgInit1", 600))
    {
        form.SetClientSize(3360, 900);
        form.Show();
    }
    ControlSite& AddBar(const char* name, int top)
    {
        return dynamic_cast<ControlSite&>(quorvel::AddProgressBar(
            form, ControlDef{Kind::PictureBox, name, "", 60, top, 3000, 300}));
    }
    Form form;
    ControlSite& fast;
    ControlSite& plain;
};

QImage Shown(const ControlSite& bar)
{
    return bar.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Each set through a setter made once reports, stores and shows what the same set through
// SetBarMax or SetBarValue does: the rows of a compile, a Value above Max (dropped, reported
// and repainted all the same) and a Max below Value (which pulls Value down, "Value" reported
// before "Max").
TEST(BarSetters, SetWhatTheSetsByIdentifierSet)
{
    formstest::App();
    struct Set {
        bool max;
        double value;
    };
    struct Case {
        const char* name;
        std::vector<Set> sets;
    };
    const Case cases[] = {
        {"rows of a block",
         {{true, 7}, {false, 0}, {false, 1}, {false, 2}, {false, 3}, {false, 7}}},
        {"value above max", {{true, 5}, {false, 4}, {false, 9}, {false, 5.5}, {false, -2}}},
        {"max below value", {{true, 10}, {false, 8}, {true, 4}, {true, 10}, {false, 6}}},
        {"no rows", {{true, 0}, {false, 0}, {true, -1}, {false, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBars bars;
        const std::function<void(double)> setMax = quorvel::BarMaxSetter(bars.fast);
        const std::function<void(double)> setValue = quorvel::BarValueSetter(bars.fast);
        for (const Set& s : c.sets) {
            SCOPED_TRACE((s.max ? "Max " : "Value ") + std::to_string(s.value));
            bars.fast.Surface().ClearChangedProperties();
            bars.plain.Surface().ClearChangedProperties();
            (s.max ? setMax : setValue)(s.value);
            if (s.max)
                quorvel::SetBarMax(bars.plain, s.value);
            else
                quorvel::SetBarValue(bars.plain, s.value);
            EXPECT_EQ(bars.fast.Surface().ChangedProperties(),
                      bars.plain.Surface().ChangedProperties());
            EXPECT_EQ(quorvel::BarValue(bars.fast), quorvel::BarValue(bars.plain));
            EXPECT_EQ(quorvel::BarMax(bars.fast), quorvel::BarMax(bars.plain));
        }
        platform::forms::DoEvents();
        EXPECT_EQ(Shown(bars.fast), Shown(bars.plain));
    }
}

// A set made from a handler that a set of the same setter yields to (the bar yields after
// each repaint) is made as well, after the store of the outer one, as by identifier.
TEST(BarSetters, ASetFromAHandlerTheBarYieldsToIsMade)
{
    formstest::App();
    TwoBars bars;
    const std::function<void(double)> setValue = quorvel::BarValueSetter(bars.fast);
    quorvel::SetBarMax(bars.fast, 10);
    quorvel::SetBarMax(bars.plain, 10);
    platform::forms::DoEvents();
    bool nested = false;
    QTimer::singleShot(0, [&] {
        nested = true;
        setValue(2);
    });
    bars.fast.Surface().ClearChangedProperties();
    setValue(5);
    ASSERT_TRUE(nested) << "the set did not yield to the timer";
    QTimer::singleShot(0, [&] { quorvel::SetBarValue(bars.plain, 2); });
    bars.plain.Surface().ClearChangedProperties();
    quorvel::SetBarValue(bars.plain, 5);
    EXPECT_EQ(bars.fast.Surface().ChangedProperties(), (Reports{"Value", "Value"}));
    EXPECT_EQ(bars.fast.Surface().ChangedProperties(), bars.plain.Surface().ChangedProperties());
    EXPECT_EQ(quorvel::BarValue(bars.fast), 2);
    EXPECT_EQ(quorvel::BarValue(bars.plain), 2);
    // The setter is whole again after the nested set.
    setValue(8);
    EXPECT_EQ(quorvel::BarValue(bars.fast), 8);
}

} // namespace
