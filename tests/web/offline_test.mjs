// The page as an app: its manifest and icons, the service worker that keeps
// the site for visits with the network off, and a new build of the site
// taking the old one's place whole.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { chromium } from 'playwright-core';

import {
    ButtonCentre, Pic1Origin, assertSamePicture, browserArguments, desktopPicture, engines, expectCanvas, launchBrowser,
    onPicture, openPage, readCanvas, restingCaption,
} from './harness.mjs';
import { press } from './input.mjs';
import { WebKitLimits } from './webkit.mjs';
import { decodePng } from './png.mjs';
import { serviceWorker } from '../../web/serviceworker.mjs';

const site = process.env.JULIA_CATALOGUE_SITE;
// Stand-ins for later uploads of the site, made and removed by this suite in
// its own folder: the suite runs in several engines at once.
const stand = join(process.env.JULIA_CATALOGUE_BROWSER_HOME, 'sites');
const nextSite = join(stand, 'next');
const halfSite = join(stand, 'half');
const thirdSite = join(stand, 'third');

// The first of the run's engines: Chromium by default, and WebKit in the runs
// of its own that ctest makes.
const engine = engines[0];
const chromiumOnly = t => {
    if (engine === 'chromium')
        return false;
    t.skip('Chromium\'s own reading, through its DevTools protocol');
    return true;
};
let session;
before(async () => { session = await launchBrowser({ engine }); });
after(async () => {
    await session?.close();
    rmSync(stand, { recursive: true, force: true });
});

// The page once its service worker keeps the site, with the window up.
async function installedPage() {
    const page = await openPage(session);
    await page.evaluate(() => navigator.serviceWorker.ready);
    return page;
}

// The network off: Chromium's own switch; elsewhere the server goes down,
// every connection to it cut (WebKitLimits.offlineFlag).
async function setOffline(page, offline) {
    if (engine === 'chromium')
        await page.context().setOffline(offline);
    else
        session.server.setDown(offline);
}

// Waits for the page of that build (window.juliaBuild), through any reloads
// on the way.
async function buildShown(page, build, limitMs = 15000) {
    const end = Date.now() + limitMs;
    for (;;) {
        const shown = await page.evaluate(() => window.juliaBuild ?? null).catch(() => null);
        if (shown === build)
            return;
        if (Date.now() > end)
            assert.fail(`the page of build ${build} did not come: ${shown}`);
        await page.waitForTimeout(100);
    }
}

// Waits for the window, through any reloads on the way.
const windowShown = page => page.waitForSelector('#Form1', { state: 'visible' });

// A press at (88, 88) and the button draw the desktop core's Julia set.
async function assertWorks(page) {
    assertSamePicture(await readCanvas(page, 'Pic1'), desktopPicture('catalogue.rgba'), 'Pic1');
    await press(page, 'mouse-left', onPicture(Pic1Origin, 88, 88));
    await page.mouse.click(ButtonCentre.x, ButtonCentre.y);
    await expectCanvas(page, 'Pic2', desktopPicture('julia-88-88.rgba'), 'Pic2');
}

// The site's files as its worker's cache holds them: name -> SHA-256.
const cachedFiles = page => page.evaluate(async () => {
    const result = {};
    for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) {
            const bytes = await (await cache.match(request)).arrayBuffer();
            const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
            result[`${name} ${new URL(request.url).pathname.slice(1)}`] = btoa(String.fromCharCode(...hash));
        }
    }
    return result;
});

// What a site's worker should hold: its cache's name with each file's hash.
function expectedCache(folder) {
    const text = readFileSync(join(folder, 'serviceworker.js'), 'utf8');
    const name = `julia-catalogue-${text.match(/const Version = '([0-9a-f]+)'/)[1]}`;
    return Object.fromEntries(readdirSync(folder).filter(file => file !== 'serviceworker.js').map(file =>
        [`${name} ${file}`, createHash('sha256').update(readFileSync(join(folder, file))).digest('base64')]));
}

// A copy of the site with `change` made to some of its files, and its
// service worker written anew for them as the build writes it.
function siteWith(folder, change, { rewriteWorker = true } = {}) {
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(stand, { recursive: true });
    cpSync(site, folder, { recursive: true });
    change(folder);
    if (rewriteWorker) {
        const template = readFileSync(new URL('../../web/serviceworker.js.in', import.meta.url), 'utf8');
        const files = readdirSync(folder).filter(file => file !== 'serviceworker.js').map(file => join(folder, file));
        writeFileSync(join(folder, 'serviceworker.js'), serviceWorker(template, files).text);
    }
}

// The next build: a new page and a new start-up script.
const nextBuild = folder => {
    const page = join(folder, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="julia-build" content="next">'));
    const start = join(folder, 'pagestart.js');
    writeFileSync(start, `${readFileSync(start, 'utf8')}\nwindow.juliaBuild = 'next';\n`);
};

describe('the page as an installable app', () => {
    it('links a manifest with its name, a start address, a standalone display and icons of 192 and 512 pixels', async t => {
        const page = await installedPage();
        const href = await page.getAttribute('link[rel="manifest"]', 'href');
        const manifestUrl = new URL(href, session.server.address).href;
        const manifest = await page.evaluate(async url => (await fetch(url)).json(), manifestUrl);
        assert.equal(manifest.name, restingCaption.split(' - ')[0]);
        assert.ok(manifest.short_name.length <= 15 && manifest.name.includes(manifest.short_name.split(' ')[1]),
            `short name "${manifest.short_name}"`);
        assert.equal(new URL(manifest.start_url, manifestUrl).href, session.server.address);
        assert.equal(manifest.display, 'standalone');
        assert.deepEqual([manifest.background_color, manifest.theme_color], ['#c0c0c0', '#c0c0c0']);

        // Each icon loads, is as large as it says, and shows the program's
        // 16 x 16 icon in whole blocks.
        const iconHref = await page.getAttribute('link[rel="icon"]', 'href');
        const small = decodePng(Buffer.from(iconHref.slice('data:image/png;base64,'.length), 'base64'));
        const sizes = [];
        for (const icon of manifest.icons) {
            const url = new URL(icon.src, manifestUrl).href;
            const bytes = Buffer.from(await page.evaluate(async address => {
                const response = await fetch(address);
                return response.ok ? btoa(String.fromCharCode(...new Uint8Array(await response.arrayBuffer()))) : '';
            }, url), 'base64');
            const png = decodePng(bytes);
            assert.equal(icon.sizes, `${png.width}x${png.height}`);
            assert.equal(icon.type, 'image/png');
            const scale = png.width / 16;
            let wrong = 0;
            for (let y = 0; y < png.height; ++y) {
                for (let x = 0; x < png.width; ++x) {
                    const big = png.rgba.readUInt32BE((y * png.width + x) * 4);
                    const one = small.rgba.readUInt32BE((Math.floor(y / scale) * 16 + Math.floor(x / scale)) * 4);
                    wrong += big === one ? 0 : 1;
                }
            }
            assert.equal(wrong, 0, `${icon.src}: pixels that differ from the program's icon`);
            sizes.push(icon.sizes);
        }
        assert.deepEqual(sizes.sort(), ['192x192', '512x512']);

        // Chromium's own reading of it.
        if (chromiumOnly(t))
            return;
        const cdp = await page.context().newCDPSession(page);
        const { errors, url } = await cdp.send('Page.getAppManifest');
        assert.equal(url, manifestUrl);
        assert.deepEqual(errors, []);
        await page.context().close();
    });

    it('is one that Chromium would install', async t => {
        if (chromiumOnly(t))
            return;
        // A profile of its own (a new context is a private window, where
        // nothing installs), in the build folder's temporary folder.
        const profile = mkdtempSync(join(tmpdir(), 'profile-'));
        try {
            const context = await chromium.launchPersistentContext(profile, {
                executablePath: process.env.JULIA_CATALOGUE_CHROMIUM,
                chromiumSandbox: process.getuid() !== 0,
                args: browserArguments,
            });
            const page = await context.newPage();
            await page.goto(session.server.address);
            await page.evaluate(() => navigator.serviceWorker.ready);
            const cdp = await context.newCDPSession(page);
            const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
            assert.deepEqual(installabilityErrors, []);
            await context.close();
        } finally {
            rmSync(profile, { recursive: true, force: true });
        }
    });
});

describe('the page offline', () => {
    it('has a service worker ready after the first load, and with the network off a reload works exactly', async t => {
        const page = await installedPage();
        await setOffline(page, true);
        if (engine === 'chromium')
            assert.equal(await page.evaluate(() => navigator.onLine), false);
        else
            t.diagnostic(WebKitLimits.offlineFlag);
        await page.reload();
        await windowShown(page);
        assert.notEqual(await page.evaluate(() => navigator.serviceWorker.controller), null);
        assert.equal(await page.title(), restingCaption);
        await assertWorks(page);
        assert.deepEqual(page.errors, []);
        await setOffline(page, false);
        await page.context().close();
    });

    it('keeps one build\'s files, and a new build takes their place whole at the next visit with the network on', async () => {
        const page = await installedPage();
        const before = await cachedFiles(page);
        assert.deepEqual(before, expectedCache(site));

        // The next upload of the site; a visit finds it and reloads to it.
        siteWith(nextSite, nextBuild);
        session.server.setRoot(nextSite);
        try {
            await page.goto(session.server.address);
            await page.waitForSelector('meta[name="julia-build"]', { state: 'attached', timeout: 15000 });
            await windowShown(page);
            assert.equal(await page.evaluate(() => window.juliaBuild), 'next');
            const after = await cachedFiles(page);
            assert.deepEqual(after, expectedCache(nextSite));

            // Offline, the new build alone.
            await setOffline(page, true);
            await page.reload();
            await windowShown(page);
            assert.equal(await page.evaluate(() => window.juliaBuild), 'next');
            await assertWorks(page);
            await setOffline(page, false);

            // An upload caught half-way: the worker names the new files but
            // the server still has an old one. The new worker fails its
            // check and the build in use stays, whole.
            siteWith(halfSite, folder => {
                const start = join(folder, 'pagestart.js');
                writeFileSync(start, `${readFileSync(start, 'utf8')}\nwindow.juliaBuild = 'half';\n`);
            });
            cpSync(join(nextSite, 'pagestart.js'), join(halfSite, 'pagestart.js'));
            session.server.setRoot(halfSite);
            const state = await page.evaluate(async () => {
                const registration = await navigator.serviceWorker.getRegistration();
                await registration.update();
                const worker = registration.installing;
                if (!worker)
                    return 'no new worker';
                await new Promise(resolve => worker.addEventListener('statechange', () => {
                    if (worker.state !== 'installing')
                        resolve();
                }));
                return worker.state;
            });
            assert.equal(state, 'redundant');
            assert.deepEqual(await cachedFiles(page), expectedCache(nextSite));
            await page.reload();
            await windowShown(page);
            assert.equal(await page.evaluate(() => window.juliaBuild), 'next');
        } finally {
            session.server.setRoot(site);
            await page.context().close();
        }
    });

    // The damaged style sheet and start script of the rows below.
    const damageStyleAndStart = async () => {
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            await cache.put('page.css', new Response('body { display: none; }', { headers: { 'Content-Type': 'text/css' } }));
            await cache.put('pagestart.js', new Response('', { headers: { 'Content-Type': 'text/javascript' } }));
        }
    };
    // The server as a slow connection brings it: each of these files held
    // for `ms` before it is sent, so that the page asks for it while the
    // worker's healing of it is on its way.
    const slowed = (paths, ms) => async ({ path }) => {
        if (paths.includes(path))
            await new Promise(resolve => setTimeout(resolve, ms));
        return false;
    };

    // The offline copy lost or damaged, by the browser or the visitor: one
    // visit with the network on fills it again, checked against the build's
    // hashes, and the next visit offline works; on a slow connection too,
    // never with the damaged copy in the page meanwhile.
    for (const { what, damage, fault } of [
        { what: 'every cache deleted', damage: async () => {
            for (const name of await caches.keys())
                await caches.delete(name);
        } },
        { what: 'the module missing from the cache', damage: async () => {
            for (const name of await caches.keys())
                await (await caches.open(name)).delete('julia-catalogue.wasm');
        } },
        { what: 'the style sheet and the start script damaged in the cache', damage: damageStyleAndStart },
        { what: 'the style sheet and the start script damaged in the cache, on a slow connection',
            damage: damageStyleAndStart, fault: slowed(['/page.css', '/pagestart.js'], 1500) },
    ]) {
        it(`with ${what}, fills it again at one visit online, and offline the page works exactly`, async t => {
            const page = await installedPage();
            await page.evaluate(damage);
            assert.notDeepEqual(await cachedFiles(page), expectedCache(site));
            session.server.setFault(fault ?? null);
            await page.reload();
            await windowShown(page);
            // The page had this build's style and start script, not the
            // damaged copies.
            assert.notEqual(await page.evaluate(() => getComputedStyle(document.body).display), 'none');
            assert.equal(await page.evaluate(() => typeof juliaStart), 'object');
            session.server.setFault(null);
            // The worker checks and fills the set while the visit goes on.
            const end = Date.now() + 10000;
            while (JSON.stringify(await cachedFiles(page)) !== JSON.stringify(expectedCache(site)) && Date.now() < end)
                await page.waitForTimeout(100);
            assert.deepEqual(await cachedFiles(page), expectedCache(site));

            await setOffline(page, true);
            await page.reload();
            await windowShown(page);
            assert.equal(await page.title(), restingCaption);
            await assertWorks(page);
            assert.deepEqual(page.errors, []);
            await setOffline(page, false);
            await page.context().close();
        });
    }

    // An upload caught half-way while the cache is damaged: the server has
    // another build's style sheet. The worker heals only with this build's
    // bytes; another build's are never kept, online or for the visit offline.
    it('keeps a file fetched to heal the cache only if it is this build\'s', async t => {
        siteWith(halfSite, folder => {
            const style = join(folder, 'page.css');
            writeFileSync(style, `${readFileSync(style, 'utf8')}\n#Form1 { outline: 1px solid red; }\n`);
        }, { rewriteWorker: false });
        const otherStyle = createHash('sha256').update(readFileSync(join(halfSite, 'page.css'))).digest('base64');
        const page = await installedPage();
        const styleKey = Object.keys(expectedCache(site)).find(key => key.endsWith(' page.css'));
        try {
            await page.evaluate(damageStyleAndStart);
            session.server.setRoot(halfSite);
            await page.reload();
            // The worker has tried its healing: its fetches have come and gone.
            await page.waitForTimeout(3000);
            const held = await cachedFiles(page);
            assert.notEqual(held[styleKey], otherStyle, 'another build\'s style sheet kept in the cache');
            session.server.setRoot(site);
            await page.reload();
            await windowShown(page);
            const end = Date.now() + 10000;
            while (JSON.stringify(await cachedFiles(page)) !== JSON.stringify(expectedCache(site)) && Date.now() < end)
                await page.waitForTimeout(100);
            assert.deepEqual(await cachedFiles(page), expectedCache(site));
        } finally {
            session.server.setRoot(site);
            await page.context().close();
        }
    });

    // A tab that has reloaded once to a new build stays on it for that
    // visit, and still takes a later build, once, at a later visit.
    it('takes a later build at a later visit after it has reloaded once to a new one', async () => {
        siteWith(nextSite, nextBuild);
        siteWith(thirdSite, folder => {
            const start = join(folder, 'pagestart.js');
            writeFileSync(start, `${readFileSync(start, 'utf8')}\nwindow.juliaBuild = 'third';\n`);
        });
        const page = await installedPage();
        try {
            session.server.setRoot(nextSite);
            await page.goto(session.server.address);
            await buildShown(page, 'next');
            await windowShown(page);
            // A later visit: some seconds on, as a visitor's next visit
            // comes, not at once after the reload.
            await page.waitForTimeout(3000);
            session.server.setRoot(thirdSite);
            await page.goto(session.server.address);
            await buildShown(page, 'third');
            await windowShown(page);
            assert.deepEqual(await cachedFiles(page), expectedCache(thirdSite));
        } finally {
            session.server.setRoot(site);
            await page.context().close();
        }
    });

    it('reloads to a new build once at most while the server answers with two builds by turns', async () => {
        // Every request of the worker gets the other build's; the other
        // files come from the build whose worker went out last, as from
        // the server that answered it.
        siteWith(nextSite, nextBuild);
        const page = await installedPage();
        const builds = [site, nextSite];
        let last = 0;
        session.server.setFault(async ({ path, response }) => {
            if (path === '/serviceworker.js')
                last = 1 - last;
            const body = readFileSync(join(builds[last], path));
            const type = path.endsWith('.js') ? 'text/javascript' : path.endsWith('.html') ? 'text/html'
                : path.endsWith('.css') ? 'text/css' : path.endsWith('.wasm') ? 'application/wasm'
                    : path.endsWith('.png') ? 'image/png' : 'application/manifest+json';
            response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
            response.end(body);
            return true;
        });
        try {
            let loads = 0;
            page.on('load', () => ++loads);
            await page.goto(session.server.address);
            loads = 0; // the visit itself
            // Untouched: the one reload the update may bring comes after
            // a round of the worker (fetched, installed, taking over); a
            // page that reloaded at every answer would reload again after
            // each further round. Three rounds' time beyond the first
            // reload, ten seconds at least, or twenty seconds without one.
            const began = Date.now();
            const waitWhile = async (ms, going) => {
                for (const end = Date.now() + ms; Date.now() < end && going();)
                    await page.waitForTimeout(200);
            };
            await waitWhile(20000, () => loads === 0);
            if (loads > 0)
                await waitWhile(Math.max(10000, 3 * (Date.now() - began)), () => loads <= 1);
            assert.ok(loads <= 1, `${loads} reloads`);
            await windowShown(page);
        } finally {
            session.server.setFault(null);
            await page.context().close();
        }
    });

    it('serves the site\'s files from its cache, and leaves other addresses to the network', async () => {
        const page = await installedPage();
        session.server.asked.length = 0;
        await page.reload();
        await windowShown(page);
        const from = await page.evaluate(() => performance.getEntriesByType('resource')
            .filter(entry => /\.(js|css|wasm)$/.test(entry.name))
            .map(entry => [new URL(entry.name).pathname, entry.workerStart > 0]));
        assert.ok(from.length >= 5, JSON.stringify(from));
        if (engine === 'chromium') {
            for (const [path, viaWorker] of from)
                assert.ok(viaWorker, `${path} did not come through the service worker`);
        }
        // WebKit gives no workerStart for some answers of a worker: the
        // server tells that it was not asked for them.
        const asked = new Set(session.server.asked);
        for (const [path] of from)
            assert.ok(!asked.has(path), `${path} was asked of the server: ${[...asked]}`);
        await page.context().close();
    });
});
