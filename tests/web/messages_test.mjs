// The page while its module loads, and when it cannot start: a message in
// the window's place that says what went wrong and what to do, and no window
// to click on; or, where the page works but cannot keep its offline copy, a
// note beside the window. The faults come from the server, as a real server,
// proxy or browser policy brings them, in both engines.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import {
    ButtonCentre, Pic1Origin, WindowSize, catalogueShown, engines, launchBrowser, newPage, onPicture, openPage,
} from './harness.mjs';

const wasm = readFileSync(join(process.env.JULIA_CATALOGUE_SITE, 'julia-catalogue.wasm'));

const Loading = 'Caricamento in corso...';

// Answers of a faulty server, for the fault hook of server.mjs.
const sendBody = (response, { status = 200, type, headers = {} }, body) => {
    response.writeHead(status, { ...(type ? { 'Content-Type': type } : {}), 'Cache-Control': 'no-cache', ...headers });
    response.end(body);
    return true;
};
// Another answer for one file.
const answer = (path, { status, type, body = '' }) => ({ path: asked, response }) =>
    asked === path && sendBody(response, { status, type }, body);
// The file with a body of its own.
const reworked = (path, type, change) => async ({ path: asked, file, response }) =>
    asked === path && sendBody(response, { type }, change(await file()));
// The page served with these headers added.
const pageWithHeaders = headers => async ({ path, file, response }) =>
    path === '/index.html' && sendBody(response, { type: 'text/html; charset=utf-8', headers }, await file());
const policy = value => pageWithHeaders({ 'Content-Security-Policy': value });
const wasmCut = bytes => reworked('/julia-catalogue.wasm', 'application/wasm', body => body.subarray(0, bytes));

// The visible text of the message in the window's place, once it is there.
async function messageOf(page, { javaScript = true, timeout = 30000 } = {}) {
    const selector = javaScript ? '#PageMessage' : '#NoScript';
    await page.waitForSelector(selector, { state: 'visible', timeout });
    if (javaScript) {
        await page.waitForFunction(text => document.getElementById('PageMessage').innerText.trim() !== text,
            Loading, { timeout });
    }
    return page.innerText(selector);
}

// No part of the window shows, and a press where the catalogue and the
// button would be reaches none of its controls.
async function assertNoWindow(page) {
    assert.equal(await page.isVisible('#Form1'), false, 'the window is hidden');
    for (const at of [onPicture(Pic1Origin, 88, 88), ButtonCentre, { x: 300, y: 100 }]) {
        const hit = await page.evaluate(({ x, y }) => {
            const element = document.elementFromPoint(x, y);
            return element && element.closest('#Form1') ? element.id : null;
        }, at);
        assert.equal(hit, null, `a press at (${at.x}, ${at.y}) reaches ${hit}`);
    }
}

for (const engine of engines) {
    describe(`in ${engine}`, () => {
        let session, workingText;
        before(async () => {
            session = await launchBrowser({ engine });
            const page = await openPage(session);
            workingText = await page.evaluate(() => document.body.innerText);
            await page.context().close();
        });
        after(() => session?.close());

        // A message worth reading: a sentence of its own that the working
        // page does not show.
        function assertExplains(text, what) {
            const first = text.split('\n')[0].trim();
            assert.ok(first.length >= 20, `${what}: "${first}" is too short`);
            assert.ok(!workingText.includes(first), `${what}: the working page shows "${first}" too`);
            assert.notEqual(first, Loading);
        }

        // A page in a context of its own, served with `fault`.
        // The page, and the time its navigation began: not the browser's
        // own start (a new session in WebKit), which on a busy machine took
        // 47 s once.
        async function faultyPage(fault, options = {}) {
            session.server.setFault(fault);
            const page = await newPage(session, options);
            const began = Date.now();
            await page.goto(options.address ?? session.server.address);
            return { page, began };
        }

        describe('a page that cannot start says why', () => {
            const cases = [
                {
                    what: 'the .wasm download aborted',
                    fault: ({ path, response }) => path === '/julia-catalogue.wasm'
                        && (response.socket.destroy(), true),
                    says: /non è arrivato: la connessione/,
                },
                {
                    what: 'the .wasm served cut to half',
                    fault: wasmCut(Math.floor(wasm.length / 2)),
                    says: /incompleto o danneggiato/,
                },
                // Cut at the end of a section: each of these compiles, and
                // the runtime fails as it starts it, at once: its message
                // comes well before the page's notice of a slow start would
                // (10 s). Not sooner than 8 s is asked: a small machine busy
                // beside the browser took 3.7 s.
                ...[8, 163, 510, 36_574].map(bytes => ({
                    what: `the .wasm cut to ${bytes} bytes`,
                    fault: wasmCut(bytes),
                    says: /incompleto o danneggiato/,
                    withinMs: 8000,
                })),
                {
                    what: 'the .wasm with bytes flipped',
                    fault: reworked('/julia-catalogue.wasm', 'application/wasm', body => {
                        const flipped = Buffer.from(body);
                        for (let i = 200; i < flipped.length; i += 97)
                            flipped[i] ^= 0xff;
                        return flipped;
                    }),
                    says: /incompleto o danneggiato/,
                },
                {
                    // A module of another build: it needs imports that this
                    // build's julia-catalogue.js does not give.
                    what: 'a .wasm of another build',
                    fault: answer('/julia-catalogue.wasm', { type: 'application/wasm', body: Buffer.from(
                        '0061736d01000000' + '010401600000' + '021101056f74686572076d697373696e670000', 'hex') }),
                    says: /vengono da versioni diverse del sito/,
                },
                {
                    what: 'the .wasm missing',
                    fault: answer('/julia-catalogue.wasm', { status: 404, type: 'text/html', body: '<h1>Not Found</h1>' }),
                    says: /manca sul server \(risposta HTTP 404\)/,
                },
                {
                    what: 'an HTML page in place of the .wasm',
                    fault: answer('/julia-catalogue.wasm', { type: 'text/html', body: '<!DOCTYPE html><p>Benvenuti</p>' }),
                    says: /un file di altro tipo/,
                },
                {
                    what: 'an empty .wasm',
                    fault: answer('/julia-catalogue.wasm', { type: 'application/wasm', body: '' }),
                    says: /un file vuoto/,
                },
                {
                    what: 'a server\'s own policy that forbids compiling WebAssembly',
                    fault: policy("script-src 'self'"),
                    says: /rifiutato di avviare il programma/,
                },
                {
                    what: 'a server\'s own policy that forbids every connection',
                    fault: policy("connect-src 'none'"),
                    says: /le vietano ogni connessione/,
                },
                {
                    what: 'a server\'s own policy that forbids all but scripts and styles',
                    fault: policy("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'"),
                    says: /le vietano ogni connessione/,
                },
                {
                    what: 'a sandbox policy on a page that nothing frames',
                    fault: policy('sandbox allow-scripts'),
                    // WebKit runs none of the page's scripts in a document
                    // without an origin (its policy's 'self' matches
                    // nothing there): the page's own text says it.
                    says: engine === 'webkit' ? /script di avvio \(pagestart\.js\)/
                        : /l'intestazione Content-Security-Policy: sandbox/,
                    withinMs: engine === 'webkit' ? 12000 : undefined,
                },
                {
                    what: 'a server\'s own policy that refuses the style sheet',
                    fault: policy("style-src 'none'"),
                    says: /foglio di stile della pagina \(page\.css\)/,
                },
                {
                    what: 'the style sheet missing',
                    fault: answer('/page.css', { status: 404, type: 'text/html', body: '<h1>Not Found</h1>' }),
                    says: /foglio di stile della pagina \(page\.css\)/,
                },
                {
                    what: 'the style sheet served as plain text',
                    fault: reworked('/page.css', 'text/plain', body => body),
                    says: /foglio di stile della pagina \(page\.css\)/,
                },
                {
                    what: 'the .js missing',
                    fault: answer('/julia-catalogue.js', { status: 404, body: '' }),
                    says: /julia-catalogue\.js della pagina manca/,
                },
                {
                    what: 'the .js cut short',
                    fault: reworked('/julia-catalogue.js', 'text/javascript',
                        body => body.subarray(0, Math.floor(body.length / 2))),
                    says: /julia-catalogue\.js della pagina è arrivato incompleto/,
                },
                // Without the start script the page's own text says it, by
                // its style sheet alone.
                {
                    what: 'the start script missing',
                    fault: answer('/pagestart.js', { status: 404, type: 'text/html', body: '<h1>Not Found</h1>' }),
                    says: /script di avvio \(pagestart\.js\)/,
                    withinMs: 12000,
                },
                {
                    what: 'a server\'s own policy that runs no script',
                    fault: policy("script-src 'none'"),
                    says: /script di avvio \(pagestart\.js\)/,
                    withinMs: 12000,
                },
            ];
            for (const { what, fault, says, withinMs } of cases) {
                it(`with ${what}`, async () => {
                    const { page, began } = await faultyPage(fault);
                    const text = await messageOf(page, { timeout: withinMs ?? 30000 });
                    assert.ok(Date.now() - began <= (withinMs ?? 30000), `${what}: after ${Date.now() - began} ms`);
                    assert.match(text, says);
                    // The start script's own messages replace the text that
                    // tells of its absence.
                    if (!/pagestart/.test(String(says)))
                        assert.doesNotMatch(text, /pagestart\.js/);
                    assertExplains(text.replace(/^Caricamento in corso\.\.\.\n+/, ''), what);
                    await assertNoWindow(page);
                    await page.context().close();
                    session.server.setFault(null);
                });
            }

            it('without JavaScript', async t => {
                if (engine !== 'chromium') {
                    t.skip('a context without JavaScript is Playwright\'s, in Chromium');
                    return;
                }
                const page = await newPage(session, { javaScriptEnabled: false });
                await page.goto(session.server.address);
                const text = await messageOf(page, { javaScript: false });
                assert.match(text, /JavaScript, che in questo browser è disattivato/);
                assertExplains(text, 'no JavaScript');
                assert.equal(await page.isVisible('#PageMessage'), false, 'no loading text that never ends');
                await assertNoWindow(page);
                await page.context().close();
            });

            it('opened from a file, naming the command that serves it', async () => {
                const page = await newPage(session);
                await page.goto(`file://${join(process.env.JULIA_CATALOGUE_SITE, 'index.html')}`);
                const text = await messageOf(page);
                assert.match(text, /aperta come file/);
                // The command as the README gives it.
                const readme = readFileSync(new URL('../../README.md', import.meta.url), 'utf8');
                assert.ok(readme.includes('bash scripts/serve-web.sh'));
                assert.ok(text.includes('bash scripts/serve-web.sh'), text);
                assertExplains(text, 'a file');
                await assertNoWindow(page);
                await page.context().close();
            });
        });

        describe('a page that works where it cannot keep its offline copy', () => {
            it('under a policy of trusted types, shows the window and a note that it will not work offline', async () => {
                const { page } = await faultyPage(policy("require-trusted-types-for 'script'"));
                await catalogueShown(page);
                await page.waitForSelector('#PageNote', { state: 'visible', timeout: 5000 });
                const note = await page.innerText('#PageNote');
                assert.match(note, /non funzionerà senza connessione/);
                assertExplains(note, 'trusted types');
                assert.equal(await page.isVisible('#Form1'), true, 'the window beside the note');
                assert.equal(await page.isVisible('#PageMessage'), false);
                await page.context().close();
                session.server.setFault(null);
            });
        });

        describe('a page inside a frame that isolates it from its site', () => {
            it('says so, and to open it on its own', async () => {
                // A host's page that frames the site.
                const { page } = await faultyPage(answer('/framing.html', { type: 'text/html', body:
                    `<!DOCTYPE html><iframe sandbox="allow-scripts" src="${session.server.address}" width="600" height="400"></iframe>` }),
                { viewport: { width: 800, height: 600 }, address: `${session.server.address}framing.html` });
                const frame = await (await page.waitForSelector('iframe')).contentFrame();
                const text = await messageOf(frame);
                // WebKit runs no script of the page there (see the sandbox
                // policy's case): the page's own text says it.
                assert.match(text, engine === 'webkit' ? /script di avvio \(pagestart\.js\)/ : /riquadro che la isola/);
                assertExplains(text.replace(/^Caricamento in corso\.\.\.\n+/, ''), 'a sandboxed frame');
                await assertNoWindow(frame);
                await page.context().close();
                session.server.setFault(null);
            });
        });

        describe('a page whose files are on their way', () => {
            // The file held by the server until released.
            const held = path => {
                let release;
                const until = new Promise(resolve => { release = resolve; });
                return { release, fault: async ({ path: asked }) => { if (asked === path) await until; return false; } };
            };
            // Brings the page's time to `ms` after the navigation began:
            // Playwright's clock moved on in Chromium (it runs on with the
            // real time besides), the real time waited for in the other
            // engines. Counted from the navigation, not from the last
            // step: on a busy machine the steps between take seconds of
            // their own, which the page's timer, set as its script starts,
            // has counted too.
            const timeFrom = (page, began) => {
                let forwarded = 0;
                return async ms => {
                    const due = ms - (Date.now() - began) - forwarded;
                    if (due <= 0)
                        return;
                    if (engine === 'chromium') {
                        await page.clock.fastForward(due);
                        forwarded += due;
                    } else {
                        await new Promise(resolve => setTimeout(resolve, due));
                    }
                };
            };
            // A style sheet on its way is not one missing: WebKit runs the
            // page's scripts before it has come.
            it('shows the window, and no message, when its style sheet comes 1.5 s late', async () => {
                session.server.setFault(async ({ path }) => {
                    if (path === '/page.css')
                        await new Promise(resolve => setTimeout(resolve, 1500));
                    return false;
                });
                const page = await newPage(session);
                await page.goto(session.server.address);
                await page.waitForSelector('#Form1', { state: 'visible' });
                assert.equal(await page.isVisible('#PageMessage'), false);
                session.server.setFault(null);
                await page.context().close();
            });
            for (const { file, says } of [
                { file: 'julia-catalogue.wasm', says: /Il programma della pagina \(julia-catalogue\.wasm\) non è ancora arrivato/ },
                { file: 'julia-catalogue.js', says: /Il file julia-catalogue\.js della pagina non è ancora arrivato/ },
            ]) {
                it(`says that it is loading, after some seconds that ${file} is late, and shows the window once it comes`, async () => {
                    const { release, fault } = held(`/${file}`);
                    session.server.setFault(fault);
                    const page = await newPage(session);
                    if (engine === 'chromium')
                        await page.clock.install();
                    const at = timeFrom(page, Date.now());
                    await page.goto(session.server.address, { waitUntil: 'commit' });
                    await page.waitForSelector('#PageMessage', { state: 'visible' });
                    assert.equal((await page.innerText('#PageMessage')).trim(), Loading);
                    assert.ok(!workingText.includes(Loading));
                    await assertNoWindow(page);

                    await at(8000);
                    assert.equal((await page.innerText('#PageMessage')).trim(), Loading, 'still the loading text at 8 s');
                    await at(10500);
                    const text = await messageOf(page, { timeout: 5000 });
                    assert.match(text, says);
                    assert.match(text, /ricarica la pagina/);
                    assertExplains(text, `a slow ${file}`);
                    await assertNoWindow(page);

                    release();
                    session.server.setFault(null);
                    await page.waitForSelector('#Form1', { state: 'visible' });
                    assert.equal(await page.isVisible('#PageMessage'), false);
                    await page.context().close();
                });
            }
        });
    });
}
