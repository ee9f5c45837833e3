// The worker's update flow, part of the site's pagestart.js.
//
// The service worker keeps the site's files for offline visits (a secure
// context only: https, or this machine's http). A newer build of the site,
// which a visit finds, is installed beside the one in use; once this page has
// all its files it is made the one in use, and the page reloads to it unless
// the visitor has already begun, whose next visit then has it.
// A page without an origin of its own (a sandboxed frame) has no worker, and
// asking for one there throws.
// A visit reloads to a newer build once at most: the page that this
// reload brings stays on its build whatever the server answers next (two
// builds served by turns, during an upload or from two servers that
// disagree), and its next visit may update again.
const juliaWorkers = JuliaBrowser.workers();
const juliaHadWorker = juliaWorkers && JuliaBrowser.controlled();
const JuliaReloadKey = 'julia-catalogue-reloaded';
// Storage refused: every visit may reload once.
const juliaReloaded = JuliaBrowser.session.get(JuliaReloadKey) !== null;
JuliaBrowser.session.remove(JuliaReloadKey);

function juliaOfferUpdate() {
    if (juliaStart.workerWaiting && !juliaReloaded && (juliaStart.started || juliaStart.failed))
        juliaStart.workerWaiting.postMessage('take-over');
}

// The page works online without its worker; when the browser's policy
// refuses it, a note beside the window says that it will not work offline.
function juliaNoteNoOffline() {
    const note = document.getElementById('PageNote');
    note.textContent = JuliaMessages.noOffline();
    note.hidden = false;
}

if (juliaWorkers) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (juliaHadWorker && !juliaStart.touched && !juliaReloaded) {
            JuliaBrowser.session.set(JuliaReloadKey, String(JuliaBrowser.now()));
            location.reload();
        }
    });
    let registering;
    try {
        registering = navigator.serviceWorker.register('serviceworker.js', { scope: './', updateViaCache: 'none' });
    } catch (error) {
        registering = Promise.reject(error);
    }
    registering
        .then(registration => {
            const watch = worker => {
                const check = () => {
                    if (worker.state === 'installed' && JuliaBrowser.controlled()) {
                        juliaStart.workerWaiting = worker;
                        juliaOfferUpdate();
                    }
                };
                worker.addEventListener('statechange', check);
                check();
            };
            if (registration.waiting)
                watch(registration.waiting);
            if (registration.installing)
                watch(registration.installing);
            registration.addEventListener('updatefound', () => watch(registration.installing));
        })
        .catch(error => {
            // The page works without it, online; refused by a policy
            // (trusted types, worker-src), it will not work offline.
            if (error?.name === 'SecurityError' || /trusted|polic/i.test(String(error?.message)))
                juliaNoteNoOffline();
        });
}
