#include "pageform.h"

#include "buildsettings.h"
#include "catalogue.h"
#include "juliarenderer.h"
#include "pagedom.h"
#include "parametermapping.h"
#include "pickingmarks.h"
#include "windowtexts.h"

#include <string>


namespace juliacatalogue {

namespace {

constexpr Colour Pic1Back = Colour::compose(255, 192, 128);
constexpr Colour Pic1Fore = Colour::compose(255, 255, 0);
constexpr int Pic2Inner = 220; // pixels, both sides

// The caption at rest, at load and between runs.
const std::string RestingCaption = std::string(windowtexts::RestingCaptionPrefix) + SiteAddress;

} // namespace

PageForm::PageForm()
    : // Pic1 takes the size of its picture; both drawable regions are 220 x 220.
      m_pic1("Pic1", CatalogueSize, CatalogueSize, Pic1Back, Pic1Fore, BuildCataloguePicture()),
      m_pic2("Pic2", Pic2Inner, Pic2Inner, Black, Black)
{
    Form_Load();
}

void PageForm::Form_Load()
{
    pagedom::setCaption(RestingCaption);
    pagedom::setText("CmdJulia", windowtexts::ButtonCaption);
    pagedom::setText("Label1", windowtexts::Explanation);
    pagedom::setText("Label2", windowtexts::SiteLabel);
    m_state.PlaneSpan = 4;
}

// The picture areas never keep a drawing, so there is no keep-drawing switch
// to set at each mouse event.
void PageForm::pic1_MouseDown(short, float X, float Y)
{
    m_state.DownX = X;
    m_state.DownY = Y;
    m_pic1.plotPoint(*m_state.DownX, *m_state.DownY);
    const Parameter c = ParameterFromPoint(m_state.downX(), m_state.downY(), m_pic1.innerWidth(),
                                           m_pic1.innerHeight());
    pagedom::setText("LblCxCy", ParameterText(c.Cx, c.Cy, pagedom::decimalSeparator()));
}

void PageForm::pic1_MouseMove(short Button, float X, float Y)
{
    if (Button != 1) // the left button alone
        return;
    DrawRubberBand(m_pic1, m_state.downX(), m_state.downY(), X, Y);
}

void PageForm::pic1_MouseUp(short, float X, float Y)
{
    m_state.UpX = X;
    m_state.UpY = Y;
    DrawDragSquare(m_pic1, m_state.downX(), m_state.downY(), *m_state.UpX, *m_state.UpY);
}

void PageForm::CmdJulia_Click()
{
    Julia();
}

void PageForm::Julia()
{
    pagedom::setCaption(windowtexts::BusyCaption);
    m_pic2.restoreBare();
    m_state.PlaneLeft = -2.0f;
    m_state.PlaneTop = 2.0f;
    // c afresh from the last press point, with Pic1's size read now.
    const Parameter c = ParameterFromPoint(m_state.downX(), m_state.downY(), m_pic1.innerWidth(),
                                           m_pic1.innerHeight());
    RenderJulia(m_pic2, c, {m_state.PlaneLeft, m_state.PlaneTop, m_state.PlaneSpan});
    pagedom::setCaption(RestingCaption);
}

void PageForm::lblsito_MouseMove()
{
    pagedom::setSiteLinkHighlighted(true);
}

void PageForm::Form_MouseMove()
{
    pagedom::setSiteLinkHighlighted(false);
}

} // namespace juliacatalogue
