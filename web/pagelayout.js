// The sizes of the one-column layout of a narrow portrait screen (page.css):
// each picture as large as the width allows with every picture pixel a whole
// block of device pixels, in CSS pixels for the current device-pixel ratio.
'use strict';

// CSS pixels kept free at either side of a picture area and above the first.
const JuliaSideMargin = 8;
// The form's layout, from the custom properties that the build writes into
// page.css: the width of an area's edge, the picture's side, and the
// window's width, below which a portrait screen shows the column.
const juliaFormPixels = name =>
    parseFloat(getComputedStyle(document.documentElement).getPropertyValue(name));
const JuliaEdge = juliaFormPixels('--picture-border');
const JuliaPictureSize = juliaFormPixels('--picture-inner');
const juliaColumn = matchMedia(`(max-width: ${juliaFormPixels('--client-width') - 0.02}px) and (orientation: portrait)`);

// The browser draws a scaled canvas from a whole CSS pixel. The fewest CSS
// pixels that are a whole number of device pixels (1 at a ratio of 1, 2 or 3;
// 2 at 3.5; 8 at 2.625) are the step that keeps its corner on the device's
// pixels; at a ratio with no such step below 64, there is none to keep.
function juliaStep(ratio) {
    for (let step = 1; step <= 64; ++step) {
        if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6)
            return step;
    }
    return 1;
}

function juliaLayOut() {
    document.documentElement.classList.toggle('column', juliaColumn.matches);
    const ratio = JuliaBrowser.pixelRatio();
    const step = juliaStep(ratio);
    const form = document.getElementById('Form1');
    const width = document.documentElement.clientWidth;
    const room = width - 2 * JuliaSideMargin - 2 * JuliaEdge;
    // Device pixels a picture pixel: at least one, even on the narrowest screen.
    const block = Math.max(1, Math.floor(room * ratio / JuliaPictureSize));
    const side = block * JuliaPictureSize / ratio;
    form.style.setProperty('--zoom', `${block / ratio}`);
    form.style.setProperty('--picture', `${side}px`);
    // Gaps of whole device pixels.
    form.style.setProperty('--gap', `${Math.round(8 * ratio) / ratio}px`);
    // The column in the middle, its canvases' left side on a step.
    const area = side + 2 * JuliaEdge;
    const left = Math.round(((width - area) / 2 + JuliaEdge) / step) * step;
    form.style.setProperty('--inset', `${Math.min(Math.max(0, left - JuliaEdge), Math.max(0, width - area))}px`);
    form.style.setProperty('--top', `${Math.ceil((JuliaSideMargin + JuliaEdge) / step) * step - JuliaEdge}px`);
    juliaAlign();
}

// The Julia picture's top on a step too: it lies below the catalogue, whose
// side is a fraction of CSS pixels, so it is measured once the window shows.
function juliaAlign() {
    const form = document.getElementById('Form1');
    form.style.setProperty('--shift', '0px');
    const pic2 = document.getElementById('Pic2');
    if (!juliaColumn.matches || pic2.getClientRects().length === 0)
        return;
    const step = juliaStep(JuliaBrowser.pixelRatio());
    const top = pic2.getBoundingClientRect().top + scrollY;
    form.style.setProperty('--shift', `${Math.ceil(top / step - 1e-6) * step - top}px`);
}

// Again whenever the width or the device-pixel ratio (a zoom, another
// screen) changes, and once the window shows.
function juliaWatchRatio() {
    matchMedia(`(resolution: ${JuliaBrowser.pixelRatio()}dppx)`).addEventListener('change', () => {
        juliaLayOut();
        juliaWatchRatio();
    }, { once: true });
}

juliaLayOut();
juliaWatchRatio();
addEventListener('resize', juliaLayOut);
juliaColumn.addEventListener('change', juliaLayOut);
new ResizeObserver(juliaAlign).observe(document.getElementById('Form1'));

// The keyboard's walk: Tab and Shift+Tab go round the stops in the form's
// order (JuliaTabOrder, which the build writes from the form's cycle), and
// the form is told of each step, so that it shows the focus marks. From the
// last stop forwards, and from the first backwards, the browser moves the
// focus on, out of the page and round again, as a page must let it.
addEventListener('keydown', event => {
    // The event's values through the one place that reads them
    // (pagestart.js), so that one the page cannot read is no Tab.
    if (typeof JuliaBrowser === 'undefined')
        return;
    const { key, shift, other } = JuliaBrowser.key(event);
    if (key !== 'Tab' || other
        || typeof JuliaTabOrder === 'undefined' || typeof Module === 'undefined' || !Module.calledRun)
        return;
    const from = JuliaTabOrder.indexOf(document.activeElement ? document.activeElement.id : '');
    if (from < 0)
        return;
    const to = Module._page_Form_Tab(from, shift);
    if (shift ? to > from : to < from)
        return;
    event.preventDefault();
    document.getElementById(JuliaTabOrder[to]).focus();
});
