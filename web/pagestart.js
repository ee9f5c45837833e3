// The page's start: it says that it is loading until the module has built
// the window, then shows the window; when the module cannot start, it says
// why in the window's place (pagemessages.js), in words a visitor
// understands.

// How long the module may take before the page says that it is still on its
// way, in milliseconds.
const JuliaSlowStartMs = 10000;

// A download that did not come: refused by the page's policy, which the
// browser reports as an event of its own, soon after the fetch fails, or
// lost on the way.
async function juliaDownloadFailed(error) {
    await new Promise(resolve => setTimeout(resolve, 250));
    juliaFail(juliaStart.refused.has('connect-src') ? JuliaMessages.connectionsRefused()
        : self.origin === 'null' ? juliaIsolated() : JuliaMessages.interrupted(), error);
}

// Fetches, compiles and instantiates the module, saying what went wrong if
// it does not come, does not compile or does not fit. The bytes are checked
// for the WebAssembly header first, so that an error page served in its
// place is named as such.
async function juliaInstantiate(imports, receiveInstance) {
    let response;
    try {
        response = await fetch('julia-catalogue.wasm', { credentials: 'same-origin' });
    } catch (error) {
        await juliaDownloadFailed(error);
        return;
    }
    if (!response.ok) {
        juliaFail(response.status === 404 || response.status === 410
            ? JuliaMessages.missing(response.status) : JuliaMessages.refusedByServer(response.status));
        return;
    }
    let bytes;
    try {
        bytes = new Uint8Array(await response.arrayBuffer());
    } catch (error) {
        await juliaDownloadFailed(error);
        return;
    }
    const header = [0x00, 0x61, 0x73, 0x6d]; // "\0asm"
    if (bytes.length < 8 || header.some((byte, i) => bytes[i] !== byte)) {
        juliaFail(JuliaMessages.notWasm(bytes.length === 0));
        return;
    }
    // The page's policy may refuse WebAssembly as it compiles (Chromium,
    // Firefox) or as it is instantiated (WebKit).
    const refusedByPolicy = error => /Content Security Policy|\bCSP\b|unsafe-eval|Refused/i.test(String(error?.message));
    let module;
    try {
        module = await WebAssembly.compile(bytes);
    } catch (error) {
        juliaFail(refusedByPolicy(error) ? JuliaMessages.refused() : JuliaMessages.damaged(), error);
        return;
    }
    // A module that compiles but does not fit this julia-catalogue.js: it
    // asks for functions or modules of imports that this one does not give.
    let instance;
    try {
        instance = await WebAssembly.instantiate(module, imports);
    } catch (error) {
        juliaFail(refusedByPolicy(error) ? JuliaMessages.refused()
            : error instanceof WebAssembly.LinkError || error instanceof TypeError
                ? JuliaMessages.mismatched() : JuliaMessages.stopped(), error);
        return;
    }
    // A module cut short, or of another build, may compile and instantiate
    // and still lack what the runtime needs: the runtime then fails as it
    // takes the instance or starts the program.
    try {
        receiveInstance(instance, module);
    } catch (error) {
        juliaFail(JuliaMessages.damaged(), error);
    }
}

// The module's settings, read by julia-catalogue.js when it runs.
var Module = {
    instantiateWasm(imports, receiveInstance) {
        juliaStart.moduleCalled = true;
        if (location.protocol === 'file:')
            juliaFail(JuliaMessages.file());
        else if (typeof WebAssembly !== 'object')
            juliaFail(JuliaMessages.noWebAssembly());
        else
            juliaInstantiate(imports, receiveInstance);
        return {}; // the exports come later, through receiveInstance
    },
    // main() has built the window and drawn the catalogue.
    // It is shown once the style sheet is known to have come.
    postRun: [() => juliaStyled.then(styled => {
        if (juliaStart.failed || !styled)
            return;
        juliaStart.started = true;
        // The window is hidden by the page itself until then, so that a
        // page whose style and scripts a browser refuses shows none of it.
        document.getElementById('Form1').hidden = false;
        document.documentElement.classList.add('started');
        juliaOfferUpdate();
    })],
    onAbort: what => juliaFail(JuliaMessages.stopped(), what),
};

// The page's own scripts: julia-catalogue.js missing, or run without
// starting the module (cut short, or not a script at all).
window.addEventListener('error', event => {
    const script = event.target;
    if (script instanceof HTMLScriptElement && /julia-catalogue\.js$/.test(script.src))
        juliaFail(JuliaMessages.scriptMissing());
    else if (!juliaStart.started && /julia-catalogue\.js$/.test(event.filename || ''))
        juliaFail(JuliaMessages.scriptDamaged(), event.error || event.message);
}, true);
// A script that the server answered with an error is missing, though the
// browser may not report it as an error of the script element.
const juliaScriptRefused = () => performance.getEntriesByType('resource')
    .some(entry => /julia-catalogue\.js$/.test(entry.name) && entry.responseStatus >= 400);
window.addEventListener('load', () => {
    if (!juliaStart.moduleCalled && !juliaStart.failed)
        juliaFail(location.protocol === 'file:' ? JuliaMessages.file()
            : juliaScriptRefused() ? JuliaMessages.scriptMissing() : JuliaMessages.scriptDamaged());
});

// Anything the start leaves unhandled is a failure of the start, named at
// once: the runtime's own promises included.
window.addEventListener('unhandledrejection', event => {
    if (!juliaStart.started)
        juliaFail(JuliaMessages.stopped(), event.reason);
});

// What the page's policy refuses: the browser reports each case.
document.addEventListener('securitypolicyviolation', event => {
    const directive = event.effectiveDirective || event.violatedDirective || '';
    juliaStart.refused.add(directive.split(' ')[0]);
    if (/^(worker-src|require-trusted-types-for|trusted-types)/.test(directive))
        juliaNoteNoOffline();
});

// The start script runs: the page's text that says it never did goes.
document.getElementById('PageStuck')?.remove();
// The style sheet lays out the window; without it (refused, missing, or
// served as another type) no window is shown, and the page says why.
// A page opened as a file is told so first: a browser may refuse its style
// sheet too (WebKit), and serving it is what mends both.
// WebKit runs the deferred scripts without waiting for a style sheet still
// on its way (a sheet 300 ms late was taken for missing): one not applied
// yet is judged at the window's load event, which comes once it has loaded
// or failed.
const juliaHasStyle = () => getComputedStyle(document.documentElement).getPropertyValue('--client-width').trim() !== '';
const juliaStyledNow = juliaHasStyle();
const juliaStyled = juliaStyledNow || document.readyState === 'complete' ? Promise.resolve(juliaStyledNow)
    : new Promise(resolve => addEventListener('load', () => resolve(juliaHasStyle()), { once: true }));
if (location.protocol === 'file:')
    juliaFail(JuliaMessages.file());
juliaStyled.then(styled => {
    if (!styled) {
        document.getElementById('Form1').hidden = true;
        juliaFail(JuliaMessages.styleMissing());
    }
});
setTimeout(() => juliaShowMessage(juliaStart.moduleCalled ? JuliaMessages.slow() : JuliaMessages.slowScript()),
    JuliaSlowStartMs);

for (const kind of ['pointerdown', 'keydown'])
    addEventListener(kind, () => { juliaStart.touched = true; }, { capture: true, passive: true });
