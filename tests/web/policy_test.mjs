// The page's Content-Security-Policy: scripts from the site only, no inline
// script, no code made from text; WebAssembly compiles; every other suite
// runs the page under the same policy.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { WindowSize, desktopPicture, launchBrowser, openPage, readCanvas, assertSamePicture } from './harness.mjs';

let session;
before(async () => { session = await launchBrowser(); });
after(() => session?.close());

const site = file => join(process.env.JULIA_CATALOGUE_SITE, file);

// The policy's directives, each a name and its list of sources.
const directives = policy => new Map(policy.split(';').map(part => part.trim()).filter(Boolean)
    .map(part => part.split(/\s+/)).map(([name, ...sources]) => [name.toLowerCase(), sources]));

describe('the page\'s policy', () => {
    it('allows scripts from the site alone, with no inline script, no eval and no wildcard', async () => {
        const page = await openPage(session);
        const policies = await page.$$eval('meta[http-equiv="Content-Security-Policy" i]', metas => metas.map(m => m.content));
        assert.equal(policies.length, 1);
        const policy = directives(policies[0]);
        assert.deepEqual(policy.get('default-src'), ["'none'"]);
        assert.deepEqual(policy.get('script-src'), ["'self'", "'wasm-unsafe-eval'"]);
        assert.deepEqual(policy.get('img-src'), ["'self'", 'data:']);
        for (const [name, sources] of policy) {
            for (const forbidden of ["'unsafe-inline'", "'unsafe-eval'", '*', 'http:', 'https:', 'data:', 'blob:']) {
                if (name === 'img-src' && forbidden === 'data:')
                    continue;
                assert.ok(!sources.includes(forbidden), `${name} allows ${forbidden}`);
            }
        }
        // Everything else the page loads comes from the site itself.
        for (const name of ['style-src', 'connect-src', 'manifest-src', 'worker-src'])
            assert.deepEqual(policy.get(name), ["'self'"], name);
    });

    it('runs no inline script that a host or a proxy puts into the page, and the page still works', async () => {
        const context = await session.browser.newContext({ viewport: WindowSize });
        await context.route(url => url.pathname === '/' || url.pathname.endsWith('/index.html'), async route => {
            const response = await route.fetch();
            const html = (await response.text()).replace('<body>',
                '<body><script>window.injected = "inline";</script><img src="x" id="Injected" onerror="window.injected = \'handler\'">');
            await route.fulfill({ response, body: html });
        });
        const page = await context.newPage();
        const violations = [];
        page.on('console', message => {
            if (/Content Security Policy/.test(message.text()))
                violations.push(message.text());
        });
        await page.goto(session.server.address);
        await page.waitForSelector('#Form1', { state: 'visible' });
        assert.equal(await page.evaluate(() => window.injected), undefined);
        assert.ok(violations.length >= 2, `the browser reported ${violations.length} refusals`);
        assertSamePicture(await readCanvas(page, 'Pic1'), desktopPicture('catalogue.rgba'), 'Pic1');
        await context.close();
    });

    it('runs no script added later, nor code made from text, nor scripts from elsewhere', async () => {
        const page = await openPage(session);
        const outcome = await page.evaluate(async () => {
            const refused = [];
            document.addEventListener('securitypolicyviolation', event => refused.push(event.effectiveDirective));
            const inline = document.createElement('script');
            inline.textContent = 'window.added = true;';
            document.body.append(inline);
            const foreign = document.createElement('script');
            foreign.src = 'https://scripts.example.com/x.js';
            const blocked = new Promise(resolve => { foreign.onerror = resolve; });
            document.body.append(foreign);
            await blocked;
            let evaluated = 'ran';
            try {
                // eslint-disable-next-line no-eval
                eval('1 + 1');
            } catch (error) {
                evaluated = error.name;
            }
            let made = 'ran';
            try {
                made = new Function('return 1')() === 1 ? 'ran' : 'odd';
            } catch (error) {
                made = error.name;
            }
            await new Promise(resolve => setTimeout(resolve, 50));
            return { added: window.added, evaluated, made, refused: refused.sort() };
        });
        assert.deepEqual(outcome, {
            added: undefined, evaluated: 'EvalError', made: 'EvalError',
            refused: ['script-src', 'script-src', 'script-src-elem', 'script-src-elem'],
        });
    });

    it('ships a module script with no code made from text at run time', () => {
        const script = readFileSync(site('julia-catalogue.js'), 'latin1');
        for (const pattern of [/\beval\s*\(/, /new\s+Function\s*\(/, /\bFunction\s*\(\s*['"]/, /setTimeout\s*\(\s*['"]/])
            assert.doesNotMatch(script, pattern);
        const html = readFileSync(site('index.html'), 'utf8');
        assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, 'an inline script in index.html');
        assert.doesNotMatch(html, /<style|\sstyle=|\son[a-z]+=/i, 'inline style or handler in index.html');
    });
});
