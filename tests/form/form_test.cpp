// The form's rules, once for every edition: on in-memory picture areas and a
// view that records what the form asks of it.

#include "buildsettings.h"
#include "catalogue.h"
#include "form.h"
#include "formtexts.h"
#include "memorypicturearea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace juliacatalogue::testing {
namespace {

constexpr Colour Yellow = Colour::compose(255, 255, 0);
constexpr Colour Red = Colour::compose(255, 0, 0);
constexpr Colour Blue = Colour::compose(0, 0, 255);

// Each run sends the view these two texts, Busy and then Resting, so a run shows up in the
// recorded captions as that pair.
const std::string Resting = std::string("Cataloga gli insiemi di Julia - dal sito ") + SiteAddress;
const std::string Busy = "Attendere prego...";

// The defaulted equality lets whole lists of looks be compared at once; two looks match only if
// both the colour and the weight do.
struct LinkLook {
    Colour colour;
    bool bold;
    friend bool operator==(const LinkLook &, const LinkLook &) = default;
};

// Stands in for the window: each call the form makes is stored, so a test can check what was
// asked, how often and in which order. The only thing it gives back is the decimal separator it
// was built with.
class RecordingView final : public FormView {
public:
    explicit RecordingView(std::string separator) : m_separator(std::move(separator)) { }

    // Each caption, and what Pic2 held at the very moment it was set.
    void setCaption(const std::string &text) override
    {
        captions.push_back(text);
        // The picture is stored by value, so later drawing cannot change it. With no area watched
        // an empty picture goes in, which keeps both lists the same length and index i about the
        // same caption.
        pic2AtCaption.push_back(m_pic2 ? m_pic2->pixels() : Picture());
    }
    void setParameterText(const std::string &text) override { parameterText = text; }
    void setLblsitoLook(Colour colour, bool bold) override { looks.push_back({colour, bold}); }
    void openPage(const std::string &address) override { pages.push_back(address); }
    // A counter rather than a flag, so that a second notice would be seen.
    void showFocusMarks() override { ++focusMarksShown; }
    std::string decimalSeparator() override { return m_separator; }

    // Only the address is kept: the area must outlive the view's last caption.
    void watch(const MemoryPictureArea &pic2) { m_pic2 = &pic2; }

    std::vector<std::string> captions;
    std::vector<Picture> pic2AtCaption;
    std::string parameterText;
    std::vector<LinkLook> looks;
    std::vector<std::string> pages;
    int focusMarksShown = 0;

private:
    std::string m_separator;
    const MemoryPictureArea *m_pic2 = nullptr;
};

// Each test gets its own form, already loaded, over fresh areas and a fresh view. Tests feed it
// mouse and key events, then compare its state, the view's records and the pixels of Pic1 and Pic2
// with values worked out beforehand.
class FormTest : public ::testing::Test {
protected:
    // The separator has to come in through the constructor because the view is built with it
    // before the body runs, and the form is loaded in the body. A derived fixture passes another
    // one.
    explicit FormTest(std::string separator = ".") : view(std::move(separator))
    {
        view.watch(pic2);
        form.Form_Load();
    }

    // Pic1 as the window holds it: the catalogue over its peach background.
    MemoryPictureArea pic1{CatalogueSize, CatalogueSize, Colour::compose(255, 192, 128), Yellow,
                           BuildCataloguePicture()};
    // Pic2 starts all black, the colour that stayed() takes as "not drawn".
    MemoryPictureArea pic2{220, 220, Black, Black};
    RecordingView view;
    // Declared last, so the areas and the view it works on are built before it and destroyed after
    // it.
    Form<MemoryPictureArea> form{pic1, pic2, view};

    // The bare catalogue with these pixels in this colour.
    static Picture catalogueWith(const std::vector<std::pair<int, int>> &points, Colour colour)
    {
        // Built anew for each call, so marks from one expected picture never reach the next.
        Picture picture = BuildCataloguePicture();
        for (const auto &[x, y] : points)
            picture.set(x, y, colour);
        return picture;
    }

    // Whether Pic1 shows exactly that.
    ::testing::AssertionResult pic1Shows(const Picture &expected) const
    {
        // Goes row by row and stops at the first difference, so the message names the topmost
        // differing pixel.
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x)
                if (pic1.pixel(x, y) != expected.at(x, y))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        return ::testing::AssertionSuccess();
    }

    // The outline of the rectangle with these corners, in any order, where
    // it lies on the picture.
    static std::vector<std::pair<int, int>> outline(int x1, int y1, int x2, int y2)
    {
        std::vector<std::pair<int, int>> points;
        // The corners may come in any order, hence min and max. Of the points in the box only
        // those on one of the four edges count, and those off the picture are dropped. (100, 100)
        // to (150, 120) gives two rows of 51 and two columns of 19 more, 140 points; equal corners
        // give a single point.
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                if ((x == x1 || x == x2 || y == y1 || y == y2) && x >= 0 && y >= 0 && x < 220 && y < 220)
                    points.emplace_back(x, y);
        return points;
    }

    int stayed() const
    {
        int count = 0;
        // The comparison adds 1 for a pixel that is not black and 0 otherwise.
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x)
                count += pic2.pixel(x, y) != Black;
        return count;
    }
};

class CommaFormTest : public FormTest {
protected:
    CommaFormTest() : FormTest(",") { }
};

TEST_F(FormTest, LoadGivesThePlaneSpanAndEmptyPoints)
{
    EXPECT_EQ(form.state().PlaneSpan, 4);
    EXPECT_FALSE(form.state().DownX.has_value());
    EXPECT_FALSE(form.state().UpY.has_value());
    EXPECT_TRUE(view.captions.empty()); // the caption at rest is the front end's to show first
}

TEST_F(FormTest, PressStoresThePointMarksItAndLabelsC)
{
    // The plane is 4 wide over 220 pixels, so Cx = x * 4 / 220 - 2 and Cy = 2 - y * 4 / 220: x =
    // 165 gives 3 - 2 = 1, and y = 55 gives 2 - 1 = 1. Cy takes nine characters, so a value
    // without a minus sign ends in a space.
    const struct {
        float x, y;
        const char *label;
    } cases[] = {
        {165, 55, "Cx= 1.000000\r\rCy= 1.000000 "},   {55, 165, "Cx= -1.000000\r\rCy= -1.000000"},
        {100, 100, "Cx= -0.181818\r\rCy= 0.181818 "}, {219, 219, "Cx= 1.981818\r\rCy= -1.981818"},
        {88, 88, "Cx= -0.400000\r\rCy= 0.400000 "},
    };
    for (const auto &c : cases) {
        // The check below expects one yellow pixel and nothing else, so the mark of the case
        // before must be gone first.
        pic1.Repaint();
        form.pic1_MouseDown(2, c.x, c.y); // any button picks
        EXPECT_EQ(form.state().DownX, c.x);
        EXPECT_EQ(form.state().DownY, c.y);
        EXPECT_EQ(view.parameterText, c.label) << c.x << "," << c.y;
        EXPECT_TRUE(pic1Shows(catalogueWith({{int(c.x), int(c.y)}}, Yellow)));
    }
}

TEST_F(CommaFormTest, LabelsWithTheLocalesSeparator)
{
    form.pic1_MouseDown(1, 165, 55);
    EXPECT_EQ(view.parameterText, "Cx= 1,000000\r\rCy= 1,000000 ");
    // 12 characters for the Cx line, 2 carriage returns, 4 for "Cy= " and 9 for the padded value
    // make 27.
    EXPECT_EQ(view.parameterText.size(), 27u);
}

TEST_F(FormTest, RubberBandOnlyWithTheLeftButtonAlone)
{
    form.pic1_MouseDown(1, 100, 100);
    // 3 and 5 hold the left button's bit, 1, along with another. They must draw nothing either, so
    // testing that bit alone would not do: the whole set has to equal 1.
    for (const short held : {short(0), short(2), short(3), short(4), short(5), short(8)}) {
        form.pic1_MouseMove(held, 150, 120);
        EXPECT_TRUE(pic1Shows(catalogueWith({{100, 100}}, Yellow))) << "buttons " << held;
    }
    form.pic1_MouseMove(1, 150, 120);
    // The band runs through the press point, so its yellow pixel is now black.
    EXPECT_TRUE(pic1Shows(catalogueWith(outline(100, 100, 150, 120), Black)));
    // Each move restores the catalogue first: the band before is gone.
    form.pic1_MouseMove(1, 120, 110);
    EXPECT_TRUE(pic1Shows(catalogueWith(outline(100, 100, 120, 110), Black)));
}

TEST_F(FormTest, ReleaseDrawsTheSquareOfTheDragsWidth)
{
    // The side is the horizontal distance alone; the height only picks the direction. From (100,
    // 100) to (60, 40) the side is 40, so the far corner is (60, 60) and not (60, 40).
    const struct {
        float downX, downY, upX, upY;
        int farX, farY;
    } cases[] = {
        {100, 100, 150, 120, 150, 150}, // below: downwards
        {100, 100, 60, 40, 60, 60}, // above: upwards
        {100, 100, 130, 100, 130, 130}, // level: downwards
        {100, 100, 100, 100, 100, 100}, // a click: side 0
    };
    for (const auto &c : cases) {
        form.pic1_MouseDown(1, c.downX, c.downY);
        form.pic1_MouseUp(4, c.upX, c.upY); // any button ends it
        EXPECT_EQ(form.state().UpX, c.upX);
        EXPECT_EQ(form.state().UpY, c.upY);
        EXPECT_TRUE(pic1Shows(catalogueWith(outline(int(c.downX), int(c.downY), c.farX, c.farY), Black)))
            << c.upX << "," << c.upY;
    }
}

TEST_F(FormTest, ADragBeforeAnyPressStartsAtTheCorner)
{
    // With no press stored, the missing start counts as (0, 0).
    form.pic1_MouseMove(1, 30, 40);
    EXPECT_TRUE(pic1Shows(catalogueWith(outline(0, 0, 30, 40), Black)));
    form.pic1_MouseUp(1, 30, 40);
    // The drag is 30 wide, so the square ends at y = 30 although the release was at y = 40.
    EXPECT_TRUE(pic1Shows(catalogueWith(outline(0, 0, 30, 30), Black)));
    // Drawing from the corner must not store it as a press: the point stays empty.
    EXPECT_FALSE(form.state().DownX.has_value());
}

TEST_F(FormTest, RunDrawsTheLastPressWithTheBusyCaptionMeanwhile)
{
    // The missing press again counts as pixel (0, 0), the plane's top left corner.
    form.CmdJulia_Click(); // before any press: c = -2 + 2i, all black
    EXPECT_EQ(stayed(), 0);
    EXPECT_EQ(view.captions, (std::vector<std::string>{Busy, Resting}));
    EXPECT_EQ(form.state().PlaneLeft, -2.0f);
    EXPECT_EQ(form.state().PlaneTop, 2.0f);

    form.pic1_MouseDown(1, 110, 110); // c = 0
    form.pic1_MouseMove(1, 10, 10); // marks in between change nothing
    form.pic1_MouseUp(1, 10, 10);
    form.CmdJulia_Click();
    // For c = 0 the points that stay are the unit disc. Its radius is 220 / 4 = 55 pixels and its
    // area about 9503, which the count of whole pixels comes close to.
    EXPECT_EQ(stayed(), 9477);
    EXPECT_EQ(pic2.pixel(110, 110), Colour::compose(30, 15, 0));

    form.pic1_MouseDown(1, 165, 55); // c = 1 + i: four pixels stay
    // Called directly instead of through the button: the captions counted below show that the run
    // itself sets them.
    form.Julia();
    // With z * z + c, both i and 1 - i map to themselves, and their negatives map onto them. Pixel
    // (55, 55) is -1 + i, which goes to 1 - i and remains there; pixel (110, 165) is -i, which
    // goes to i.
    EXPECT_EQ(stayed(), 4);
    EXPECT_EQ(pic2.pixel(55, 55), Colour::compose(255, 215, 0));
    EXPECT_EQ(pic2.pixel(110, 165), Colour::compose(255, 115, 0));
    // Three runs with two captions each.
    EXPECT_EQ(view.captions.size(), 6u);
}

TEST_F(FormTest, TheBusyCaptionComesBeforeTheDrawingAndTheRestingOneAfterIt)
{
    form.pic1_MouseDown(1, 88, 88);
    form.CmdJulia_Click();
    // A copy, because the second run draws over Pic2.
    const Picture first = pic2.pixels();
    form.pic1_MouseDown(1, 165, 55);
    form.CmdJulia_Click();
    // Stops the test here if a caption is missing, since the checks below index all four.
    ASSERT_EQ(view.captions, (std::vector<std::string>{Busy, Resting, Busy, Resting}));
    // If both runs drew the same picture, a caption set too early or too late would go unnoticed.
    ASSERT_NE(first.pixels, pic2.pixels().pixels); // two pictures a caption can tell apart
    EXPECT_TRUE(view.pic2AtCaption[0].pixels == Picture(220, 220, Black).pixels) << "the first run's busy caption";
    EXPECT_TRUE(view.pic2AtCaption[1].pixels == first.pixels) << "its caption at rest";
    EXPECT_TRUE(view.pic2AtCaption[2].pixels == first.pixels) << "the second run's busy caption";
    EXPECT_TRUE(view.pic2AtCaption[3].pixels == pic2.pixels().pixels) << "its caption at rest";
}

TEST_F(FormTest, LinkLightsUpRestsAndAsksForItsPageAtEachClick)
{
    // The form reports the look at each move, even when it has not changed, so two moves over the
    // link give two equal entries.
    form.lblsito_MouseMove();
    form.lblsito_MouseMove();
    form.Form_MouseMove();
    EXPECT_EQ(view.looks, (std::vector<LinkLook>{{Red, true}, {Red, true}, {Blue, false}}));
    form.lblsito_Click();
    form.lblsito_DblClick(); // the second press of a double click asks for nothing
    form.lblsito_Click();
    EXPECT_EQ(view.pages, (std::vector<std::string>{PageAddress, PageAddress}));
    EXPECT_EQ(std::string(PageAddress), std::string(SiteAddress) + "/FRATTALI/Julia.htm");
}

TEST_F(FormTest, ArrowsWalkThePointFromTheCentreOrTheLastPress)
{
    // The last two fields are Ctrl or Alt, and whether the key is a repeat from being held; this
    // helper leaves both off.
    const auto key = [](FormKey k, bool shift = false) { return KeyPress{k, shift, false, false}; };
    // With no press yet the walk starts at the centre, (110, 110). One pixel up gives y = 109 and
    // Cy = 2 - 109 * 4 / 220 = 0.018182.
    EXPECT_TRUE(form.pic1_KeyDown(key(FormKey::Up)));
    EXPECT_EQ(form.state().DownX, 110.0f);
    EXPECT_EQ(form.state().DownY, 109.0f);
    EXPECT_EQ(view.parameterText, "Cx= 0.000000\r\rCy= 0.018182 ");
    // Shift makes the step 10 pixels: 110 to 120.
    EXPECT_TRUE(form.pic1_KeyDown(key(FormKey::Right, true)));
    EXPECT_EQ(form.state().DownX, 120.0f);
    EXPECT_EQ(form.state().DownY, 109.0f);
    // Each step is a click without movement there: the square of side 0.
    EXPECT_EQ(form.state().UpX, 120.0f);
    // The release restored the yellow mark away: the square's one pixel.
    EXPECT_TRUE(pic1Shows(catalogueWith({{120, 109}}, Black)));

    // Near the left and bottom edges. The first Shift+Left would reach -7 and stops at 0, while
    // three single steps down take y from 215 to 218.
    form.pic1_MouseDown(1, 3, 215);
    for (int i = 0; i < 3; ++i) {
        form.pic1_KeyDown(key(FormKey::Left, true));
        form.pic1_KeyDown(key(FormKey::Down));
    }
    EXPECT_EQ(form.state().DownX, 0.0f); // kept on the picture
    EXPECT_EQ(form.state().DownY, 218.0f);
    // 218 + 10 would be 228; the last row is 219.
    form.pic1_KeyDown(key(FormKey::Down, true));
    EXPECT_EQ(form.state().DownY, 219.0f);

    EXPECT_FALSE(form.pic1_KeyDown({FormKey::Left, false, true, false})); // Ctrl or Alt: the desktop's
    // False tells the caller that the form did not take the key, so it is free for others.
    EXPECT_FALSE(form.pic1_KeyDown(key(FormKey::Space)));
    EXPECT_FALSE(form.pic1_KeyDown(key(FormKey::Other)));
    EXPECT_EQ(form.state().DownX, 0.0f);
}

TEST_F(FormTest, EnterDrawsOncePerPressAndTheLinkOpensFromTheKeyboard)
{
    // A held Enter still returns true, so the key goes no further, but starts no run. Of these six
    // calls two draw, hence the two pairs of captions below.
    EXPECT_TRUE(form.pic1_KeyDown({FormKey::Enter, false, false, false}));
    EXPECT_TRUE(form.pic1_KeyDown({FormKey::Enter, false, false, true})); // held: taken, no run
    EXPECT_TRUE(form.CmdJulia_KeyDown({FormKey::Enter, true, false, false}));
    EXPECT_TRUE(form.CmdJulia_KeyDown({FormKey::Enter, true, false, true})); // held: taken, no run
    EXPECT_FALSE(form.CmdJulia_KeyDown({FormKey::Space, false, false, false})); // the button's own
    EXPECT_FALSE(form.CmdJulia_KeyDown({FormKey::Enter, false, true, false}));
    EXPECT_EQ(view.captions, (std::vector<std::string>{Busy, Resting, Busy, Resting}));

    EXPECT_TRUE(form.lblsito_KeyDown({FormKey::Enter, false, false, false}));
    EXPECT_TRUE(form.lblsito_KeyDown({FormKey::Space, false, false, false}));
    EXPECT_TRUE(form.lblsito_KeyDown({FormKey::Space, false, false, true}));
    EXPECT_FALSE(form.lblsito_KeyDown({FormKey::Up, false, false, false}));
    // One page for Enter and one for the first Space; the repeated Space is taken but asks for
    // nothing.
    EXPECT_EQ(view.pages.size(), 2u);
}

// The window's tab order: Pic1, Pic2, CmdJulia, lblsito, and round again.
struct TabCase {
    tabcycle::Stop from;
    bool backwards;
    tabcycle::Stop to;
};

TEST_F(FormTest, TabWalksEveryStopRoundTheCycleBothWays)
{
    using tabcycle::Stop;
    // Both directions for all four stops, including the wrap from lblsito to Pic1 and back.
    const TabCase cases[] = {
        {Stop::Pic1, false, Stop::Pic2},        {Stop::Pic2, false, Stop::CmdJulia},
        {Stop::CmdJulia, false, Stop::lblsito}, {Stop::lblsito, false, Stop::Pic1},
        {Stop::Pic1, true, Stop::lblsito},      {Stop::Pic2, true, Stop::Pic1},
        {Stop::CmdJulia, true, Stop::Pic2},     {Stop::lblsito, true, Stop::CmdJulia},
    };
    // The stop is cast to a number for the message because a scoped enumeration has no stream
    // output of its own.
    for (const TabCase &c : cases)
        EXPECT_EQ(form.tab(c.from, c.backwards), c.to)
            << "from stop " << static_cast<int>(c.from) << (c.backwards ? " backwards" : " forwards");
    EXPECT_EQ(tabcycle::TabOrder[0], Stop::Pic1); // where the focus starts
}

TEST_F(FormTest, FocusMarksShowOnceTheKeyboardHasMovedTheFocus)
{
    // The mouse and the form's own keys move no focus: no marks.
    form.pic1_MouseDown(mousebuttons::Left, 10, 10);
    form.pic1_MouseUp(mousebuttons::Left, 10, 10);
    form.pic1_KeyDown({FormKey::Right, false, false, false});
    form.CmdJulia_Click();
    EXPECT_FALSE(form.showsFocusMarks());
    EXPECT_EQ(view.focusMarksShown, 0);

    // The first Tab turns the marks on for good and tells the view at that moment.
    form.tab(tabcycle::Stop::Pic1, false);
    EXPECT_TRUE(form.showsFocusMarks());
    EXPECT_EQ(view.focusMarksShown, 1);
    // Further Tabs, and the desktop's own request, keep them: told once.
    form.tab(tabcycle::Stop::Pic2, true);
    form.keyboardMovedFocus();
    EXPECT_TRUE(form.showsFocusMarks());
    EXPECT_EQ(view.focusMarksShown, 1);
}

TEST_F(FormTest, TheDesktopsRequestShowsTheFocusMarksWithoutATab)
{
    // The other way in: the focus was moved by keyboard outside the form's own Tab cycle, and the
    // marks must appear just the same.
    form.keyboardMovedFocus();
    EXPECT_TRUE(form.showsFocusMarks());
    EXPECT_EQ(view.focusMarksShown, 1);
}

} // namespace
} // namespace juliacatalogue::testing
