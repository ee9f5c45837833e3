#include "formmodel.h"

#include "catalogue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace juliacatalogue::testing {

namespace {

constexpr Colour Yellow = Colour::compose(255, 255, 0);
constexpr float Size = 220.0f; // Pic1's drawable region, both sides
constexpr int WalkStep = 1; // pixels per arrow, ten with Shift
constexpr int ShiftWalkStep = 10;
constexpr float WalkStart = 110.0f; // the catalogue's centre, where the first arrow starts

// "0.000000": the sign of a value below zero, the whole part, the separator,
// six decimals rounded from the exact value.
std::string sixDecimals(double value, const std::string &separator, bool minusZero)
{
    const long long millionths = std::llround(std::fabs(value) * 1e6);
    const std::string decimals = std::to_string(millionths % 1000000);
    const bool minus = value < 0 || (minusZero && std::signbit(value));
    std::string text = minus ? "-" : "";
    text += std::to_string(millionths / 1000000);
    text += separator;
    text.append(6 - decimals.size(), '0');
    text += decimals;
    return text;
}

// c's parts from a point, each step a single-precision operation.
float cx(float x)
{
    const float a = x * 2.0f;
    const float b = -Size + a;
    const float d = b * 2.0f;
    return d / Size;
}

float cy(float y)
{
    const float a = y * 2.0f;
    const float b = -Size + a;
    const float d = b * -2.0f;
    return d / Size;
}

// The outline of the rectangle with these corners, far corner included,
// clipped to the picture.
void outline(Picture &picture, int x1, int y1, int x2, int y2)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            if ((x == x1 || x == x2 || y == y1 || y == y2) && x >= 0 && y >= 0 && x < picture.width
                && y < picture.height)
                picture.set(x, y, Black);
}

bool isArrow(scenarios::Key key)
{
    using scenarios::Key;
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

} // namespace

FormModel::FormModel(std::string separator)
    : m_separator(std::move(separator)), m_bare(BuildCataloguePicture()), m_pic1(m_bare)
{ }

std::string FormModel::labelFor(float x, float y, const std::string &separator, bool minusZero)
{
    std::string field = sixDecimals(static_cast<double>(cy(y)), separator, minusZero);
    field.resize(9, ' ');
    return "Cx= " + sixDecimals(static_cast<double>(cx(x)), separator, minusZero) + "\r\rCy= " + field;
}

std::string FormModel::label() const
{
    return m_downX ? labelFor(*m_downX, *m_downY, m_separator, false) : std::string();
}

bool FormModel::labelAllows(const std::string &shown) const
{
    return shown == label() || (m_downX && shown == labelFor(*m_downX, *m_downY, m_separator, true));
}

void FormModel::press(float x, float y)
{
    m_downX = x;
    m_downY = y;
    // The yellow mark beside whatever was drawn.
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    if (px >= 0 && py >= 0 && px < m_pic1.width && py < m_pic1.height)
        m_pic1.set(px, py, Yellow);
}

void FormModel::run()
{
    ++m_runs;
    ++m_runsInLastStep;
}

void FormModel::key(scenarios::Key key, bool shift, bool repeated)
{
    using scenarios::Key;
    using scenarios::Stop;
    if (!focus())
        return;
    const Stop stop = *focus();
    if (stop == Stop::Pic1 && isArrow(key)) {
        // A click without movement at the point a step away, kept on the picture.
        const int step = shift ? ShiftWalkStep : WalkStep;
        const int dx = key == Key::Left ? -step : key == Key::Right ? step : 0;
        const int dy = key == Key::Up ? -step : key == Key::Down ? step : 0;
        const float x = std::clamp(m_downX.value_or(WalkStart) + static_cast<float>(dx), 0.0f, Size - 1.0f);
        const float y = std::clamp(m_downY.value_or(WalkStart) + static_cast<float>(dy), 0.0f, Size - 1.0f);
        press(x, y);
        m_pic1 = m_bare;
        outline(m_pic1, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y));
        m_pic1Known = true;
        return;
    }
    // Enter draws from the catalogue and the button, Space from the button
    // (the toolkit's press); both ask for the page on the link; once while
    // held.
    if (repeated)
        return;
    if ((stop == Stop::Pic1 && key == Key::Enter) || stop == Stop::CmdJulia) {
        if (key == Key::Enter || (stop == Stop::CmdJulia && key == Key::Space))
            run();
    } else if (stop == Stop::lblsito && (key == Key::Enter || key == Key::Space)) {
        ++m_pages;
    }
}

void FormModel::apply(const scenarios::Step &step)
{
    using Kind = scenarios::Step::Kind;
    m_runsInLastStep = 0;
    const float x = static_cast<float>(step.x);
    const float y = static_cast<float>(step.y);
    const float downX = m_downX.value_or(0.0f); // empty counts as 0
    const float downY = m_downY.value_or(0.0f);
    switch (step.kind) {
    case Kind::Press:
        press(x, y);
        // Whether a press gives the catalogue the focus is each toolkit's own.
        m_stop.reset();
        break;
    case Kind::Move:
        // The rubber band follows the left button alone (or a finger, a pen).
        if (step.buttons == scenarios::LeftButton) {
            m_pic1 = m_bare;
            outline(m_pic1, static_cast<int>(downX), static_cast<int>(downY), step.x, step.y);
            m_pic1Known = true;
        }
        break;
    case Kind::Release: {
        // The square of the drag's horizontal side, downwards when the
        // release is level with the press or below it.
        const float side = std::fabs(downX - x);
        const float y2 = y >= downY ? downY + side : downY - side;
        m_pic1 = m_bare;
        outline(m_pic1, static_cast<int>(downX), static_cast<int>(downY), step.x, static_cast<int>(y2));
        m_pic1Known = true;
        break;
    }
    case Kind::ClickButton:
        // A click gives the button the focus, as the toolkits do.
        run();
        m_stop = scenarios::Stop::CmdJulia;
        break;
    case Kind::ClickLink:
    case Kind::DoubleClickLink: // its second press asks for nothing
        ++m_pages;
        // Whether a click gives the link the focus is each toolkit's own.
        m_stop.reset();
        break;
    case Kind::TabTo:
        m_stop = step.stop;
        break;
    case Kind::KeyPress:
        key(step.key, step.shift, false);
        break;
    case Kind::TabKey:
        // The stops in a ring: the catalogue, the Julia picture, the button, the link.
        if (focus()) {
            const scenarios::Stop order[]
                = {scenarios::Stop::Pic1, scenarios::Stop::Pic2, scenarios::Stop::CmdJulia, scenarios::Stop::lblsito};
            const auto at = std::find(std::begin(order), std::end(order), *focus()) - std::begin(order);
            m_stop = order[(at + (step.shift ? 3 : 1)) % 4];
        }
        break;
    case Kind::KeyRepeat:
        key(step.key, step.shift, false);
        for (int i = 0; i < step.count; ++i)
            key(step.key, step.shift, true);
        break;
    case Kind::Hide:
        // Where the focus is on the window shown again is each toolkit's own.
        m_stop.reset();
        [[fallthrough]];
    case Kind::FocusAway:
        m_focused = false;
        m_pic1Known = false;
        break;
    case Kind::FocusBack:
    case Kind::Show:
        m_focused = true;
        m_pic1Known = false;
        break;
    case Kind::Resize:
        m_pic1Known = false;
        break;
    default:
        throw std::logic_error("not an action: " + step.line);
    }
}

} // namespace juliacatalogue::testing
