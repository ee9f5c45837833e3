// WebKitGTK, the engine of Safari, driven through Debian's WebKitWebDriver
// with plain W3C WebDriver calls over HTTP, behind the few calls of
// Playwright's page that the suites run in every engine use. The driver
// runs on an X server of the suite's own (Xvfb), with its home and data
// folders in the suite's folder of the build tree, and takes the browser's
// language from LANG as it is. It keeps one session at a time: a page is a
// session, and a new page ends the one before.
//
// What the driver cannot do, measured on WebKitGTK 2.50: a finger (no touch
// input at all); the release of any button but the left, which it reports as
// a left button's change with the button still held; a held key's repeats
// (a second keyDown of a held key sends nothing). The suites skip those
// checks in this engine, saying so.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';

export const WebKitLimits = {
    touch: 'WebKitWebDriver gives no touch input',
    releases: 'WebKitWebDriver releases every mouse button but the left as a change of the left one, '
        + 'and leaves it held',
    repeats: 'WebKitWebDriver sends nothing for a second keyDown of a held key: no repeats',
    offlineFlag: 'WebDriver has no switch for the browser\'s network: the server goes down instead, '
        + 'and navigator.onLine stays true',
};

const MiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// A free port on the loopback, for the driver to listen on.
const freePort = () => new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
        const { port } = server.address();
        server.close(() => resolve(port));
    });
});

// Xvfb picks a free display itself and writes its number.
function startDisplay() {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'pipe', 'ignore'] });
    return new Promise((resolve, reject) => {
        let text = '';
        xvfb.once('error', reject);
        xvfb.once('exit', code => reject(new Error(`Xvfb ended (${code}) before it gave a display`)));
        xvfb.stdout.on('data', chunk => {
            text += chunk;
            if (text.includes('\n'))
                resolve({ display: `:${text.trim()}`, process: xvfb });
        });
    });
}

// Ended: asked to, then made to if it has not within 5 s.
const stopped = child => new Promise(resolve => {
    if (child.exitCode !== null || child.signalCode !== null)
        return resolve();
    const forced = setTimeout(() => child.kill('SIGKILL'), 5000);
    child.once('exit', () => {
        clearTimeout(forced);
        resolve();
    });
    child.kill();
});

// The key names of Playwright, as WebDriver's code points.
const driverKeys = {
    Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Escape: '\uE00C',
    Space: ' ', ' ': ' ', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
    Meta: '\uE03D',
};
const keyOf = name => {
    const key = driverKeys[name] ?? (name.length === 1 ? name : undefined);
    if (key === undefined)
        throw new Error(`no such key: ${name}`);
    return key;
};
const mouseButtons = { left: 0, middle: 1, right: 2, other: 3 };
const buttonOf = name => {
    const button = mouseButtons[name];
    if (button === undefined)
        throw new Error(`no such mouse button: ${name}`);
    return button;
};

// Run in each document before a suite's script: it keeps the page's
// uncaught errors and rejected promises for the suite (as page.errors) and
// runs the suite's own start scripts once.
const watchScript = initScripts => `if (!window.juliaWebKitErrors) {
    window.juliaWebKitErrors = [];
    window.juliaWebKitNew = true;
    addEventListener('error', event => window.juliaWebKitErrors.push(String(event.error?.stack || event.message)));
    addEventListener('unhandledrejection', event => window.juliaWebKitErrors.push('unhandled rejection: ' + String(event.reason?.stack || event.reason)));
    ${initScripts.map(([script, argument]) => `(${script})(${JSON.stringify(argument ?? null)});`).join('\n')}
}`;

class Driver {
    constructor(address) {
        this.address = address;
    }

    // A call the driver has not answered in `limitMs` fails.
    async call(method, path, body, limitMs = 90000) {
        const response = await fetch(`${this.address}${path}`, {
            method, headers: { 'Content-Type': 'application/json; charset=utf-8' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(limitMs),
        }).catch(error => {
            throw new Error(`WebDriver ${method} ${path} ${JSON.stringify(body ?? null).slice(0, 200)}: ${error.message}`);
        });
        const reply = await response.json();
        if (!response.ok) {
            const error = new Error(`WebDriver ${method} ${path}: ${reply.value?.error}: ${reply.value?.message}`);
            error.driverError = reply.value?.error;
            throw error;
        }
        return reply.value;
    }
}

class Frame {
    // `enter` selects this frame's browsing context before each script.
    constructor(page, enter) {
        this.page = page;
        this.enter = enter;
    }

    async evaluate(fn, arg) {
        return this.page.script(`return (${fn})(arguments[0]);`, arg, this.enter);
    }

    async waitForFunction(fn, arg, { timeout = 30000 } = {}) {
        const end = Date.now() + timeout;
        for (;;) {
            try {
                if (await this.evaluate(fn, arg))
                    return;
            } catch (error) {
                // A document on its way out or not yet in answers nothing.
                if (!this.page.passing(error))
                    throw error;
            }
            if (Date.now() > end)
                throw new Error(`waitForFunction: not true within ${timeout} ms: ${fn}`);
            await sleep(30);
        }
    }

    async waitForSelector(selector, { state = 'attached', timeout = 30000 } = {}) {
        await this.waitForFunction(([s, visible]) => {
            const element = document.querySelector(s);
            return !!element && (!visible || (element.checkVisibility() && element.getClientRects().length > 0));
        }, [selector, state === 'visible'], { timeout });
        return { contentFrame: async () => new Frame(this.page, async () => {
            await this.enter?.();
            const element = await this.page.session('POST', '/element', { using: 'css selector', value: selector });
            await this.page.session('POST', '/frame', { id: element });
        }) };
    }

    isVisible(selector) {
        return this.evaluate(s => {
            const element = document.querySelector(s);
            return !!element && element.checkVisibility() && element.getClientRects().length > 0;
        }, selector);
    }

    innerText(selector) {
        return this.evaluate(s => document.querySelector(s).innerText, selector);
    }

    textContent(selector) {
        return this.evaluate(s => document.querySelector(s).textContent, selector);
    }

    getAttribute(selector, name) {
        return this.evaluate(([s, n]) => document.querySelector(s).getAttribute(n), [selector, name]);
    }

    title() {
        return this.evaluate(() => document.title);
    }
}

export class WebKitPage extends Frame {
    constructor(browser, id, initScripts) {
        super(null, null);
        this.page = this;
        this.browser = browser;
        this.id = id;
        this.watch = watchScript(initScripts);
        this.errors = [];
        // Listeners of on('load'): called as a script first meets a new
        // document, which it does at least every 50 ms while the suite
        // waits (waitForTimeout).
        this.loads = [];
        this.closed = false;
        this.mouse = {
            move: (x, y) => this.pointer('mouse', [{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' }]),
            down: ({ button = 'left' } = {}) => this.pointer('mouse', [{ type: 'pointerDown', button: buttonOf(button) }]),
            up: ({ button = 'left' } = {}) => this.pointer('mouse', [{ type: 'pointerUp', button: buttonOf(button) }]),
            click: (x, y, { button = 'left' } = {}) => this.pointer('mouse', [
                { type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' },
                { type: 'pointerDown', button: buttonOf(button) }, { type: 'pointerUp', button: buttonOf(button) }]),
        };
        this.keyboard = {
            press: combination => {
                const parts = combination.split('+');
                const key = keyOf(parts.pop() || '+');
                const modifiers = parts.map(keyOf);
                return this.keys([...modifiers.map(value => ({ type: 'keyDown', value })),
                    { type: 'keyDown', value: key }, { type: 'keyUp', value: key },
                    ...modifiers.reverse().map(value => ({ type: 'keyUp', value }))]);
            },
            down: name => this.keys([{ type: 'keyDown', value: keyOf(name) }]),
            up: name => this.keys([{ type: 'keyUp', value: keyOf(name) }]),
        };
    }

    session(method, path, body) {
        return this.browser.driver.call(method, `/session/${this.id}${path}`, body);
    }

    // An error of a script that met a document coming or going.
    passing(error) {
        return ['javascript error', 'no such window', 'no such frame', 'stale element reference',
            'unknown error', 'timeout', 'script timeout'].includes(error.driverError)
            && !/juliaAssertion/.test(error.message);
    }

    // Runs `body` as a script of the page (after its watch), and takes the
    // errors the page has had since the last script.
    async script(body, arg, enter) {
        if (enter)
            await enter();
        try {
            const reply = await this.session('POST', '/execute/sync', {
                script: `${this.watch}\nconst juliaResult = (function () { ${body} }).apply(null, arguments);\n`
                    + 'return Promise.resolve(juliaResult).then(value => {\n'
                    + '    const fresh = window.juliaWebKitNew === true;\n'
                    + '    window.juliaWebKitNew = false;\n'
                    + '    return { value: value === undefined ? null : value, errors: window.juliaWebKitErrors.splice(0), fresh };\n'
                    + '});',
                args: [arg === undefined ? null : arg],
            });
            this.errors.push(...reply.errors);
            if (reply.fresh && !enter)
                this.loads.forEach(listener => listener());
            return reply.value;
        } finally {
            if (enter)
                await this.session('POST', '/frame', { id: null });
        }
    }

    pointer(pointerType, actions) {
        return this.session('POST', '/actions', {
            actions: [{ type: 'pointer', id: pointerType, parameters: { pointerType }, actions }],
        });
    }

    keys(actions) {
        return this.session('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    }

    // The document that follows the present one has loaded (the driver is
    // told not to wait for a page: a suite may hold the files back).
    async loaded(timeout = 30000) {
        await this.waitForFunction(() => !window.juliaLeaving && document.readyState === 'complete', null, { timeout });
    }

    async leaving() {
        await this.evaluate(() => { window.juliaLeaving = true; }).catch(() => {});
    }

    async goto(address, { waitUntil = 'load' } = {}) {
        await this.leaving();
        await this.session('POST', '/url', { url: address });
        if (waitUntil === 'commit')
            await sleep(200);
        else
            await this.loaded();
    }

    async reload() {
        await this.leaving();
        await this.session('POST', '/refresh', {});
        await this.loaded();
    }

    on(kind, listener) {
        if (kind !== 'load')
            throw new Error(`no such event here: ${kind}`);
        this.loads.push(listener);
    }

    async waitForTimeout(ms) {
        const end = Date.now() + ms;
        while (Date.now() < end) {
            await sleep(Math.min(50, end - Date.now()));
            if (this.loads.length > 0)
                await this.evaluate(() => null).catch(() => {});
        }
    }

    async click(selector, { clickCount = 1 } = {}) {
        const { x, y } = await this.evaluate(s => {
            const box = document.querySelector(s).getBoundingClientRect();
            return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        }, selector);
        const press = [{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }];
        await this.pointer('mouse', [{ type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport' },
            ...Array(clickCount).fill(press).flat()]);
    }

    dblclick(selector) {
        return this.click(selector, { clickCount: 2 });
    }

    async screenshot() {
        return Buffer.from(await this.session('GET', '/screenshot'), 'base64');
    }

    context() {
        return { close: () => this.close() };
    }

    async close() {
        if (this.closed)
            return;
        this.closed = true;
        await this.browser.driver.call('DELETE', `/session/${this.id}`, undefined, 15000).catch(() => {});
        if (this.browser.current === this)
            this.browser.current = null;
    }
}

// WebKitWebDriver on an X server of its own, with its home, data and cache
// folders under `home` (the suite's folder in the build tree) and LANG set
// to `language` (a locale's name: en_US.UTF-8, it_IT.UTF-8, C.UTF-8);
// `photographed` if the suite takes screenshots.
export async function launchWebKit(home, language, { photographed = false } = {}) {
    mkdirSync(home, { recursive: true });
    const folder = mkdtempSync(join(home, 'webkit-'));
    const { display, process: xvfb } = await startDisplay();
    const environment = { ...process.env, DISPLAY: display, HOME: folder, LANG: language,
        XDG_CONFIG_HOME: join(folder, 'config'), XDG_CACHE_HOME: join(folder, 'cache'),
        XDG_DATA_HOME: join(folder, 'data'), XDG_RUNTIME_DIR: join(folder, 'runtime'),
        // No shader cache of the GL library's own, written as the engine ends.
        MESA_SHADER_CACHE_DISABLE: 'true' };
    // Unless the suite photographs the window (the driver's screenshot
    // hangs then), the page is drawn straight into it rather than composited
    // through the GL library, which has no graphics card here and emulates
    // one on the processor: about 30 % less of the processor's time, and the
    // canvases the suites read are the page's own either way.
    if (!photographed)
        environment.WEBKIT_DISABLE_COMPOSITING_MODE = '1';
    for (const name of ['LC_ALL', 'LC_MESSAGES', 'LC_NUMERIC', 'LANGUAGE', 'WAYLAND_DISPLAY'])
        delete environment[name];
    mkdirSync(environment.XDG_RUNTIME_DIR, { mode: 0o700 });
    const startDriver = async () => {
        const port = await freePort();
        const child = spawn('WebKitWebDriver', [`--port=${port}`], { env: environment, stdio: 'ignore' });
        const driver = new Driver(`http://127.0.0.1:${port}`);
        const end = Date.now() + 10000;
        for (;;) {
            try {
                if ((await driver.call('GET', '/status')).ready !== undefined)
                    return { driver, child };
            } catch {
                if (Date.now() > end) {
                    await stopped(child);
                    throw new Error('WebKitWebDriver did not answer');
                }
                await sleep(50);
            }
        }
    };
    let started;
    try {
        started = await startDriver();
    } catch (error) {
        await stopped(xvfb);
        throw error;
    }
    const browser = {
        driver: started.driver,
        current: null,
        // A driver whose browser never came up for a new session (seen
        // once in some hundreds, on a busy machine): another takes its
        // place.
        restartDriver: async () => {
            await stopped(started.child);
            started = await startDriver();
            browser.driver = started.driver;
        },
        close: async () => {
            try {
                await browser.current?.close();
            } finally {
                await stopped(started.child);
                await stopped(xvfb);
                // The engine's last processes may still be writing there
                // as they end.
                rmSync(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
            }
        },
    };
    return browser;
}

// A page of its own session (a fresh browser: its storage and service
// workers apart from every other), with a viewport of the given CSS size.
// The scripts of `initScripts` ([function, argument] pairs) run in each
// document before the suite's first look at it.
export async function webkitPage(browser, { viewport, initScripts = [] }) {
    await browser.current?.close();
    const capabilities = { capabilities: { alwaysMatch: {
        browserName: 'MiniBrowser',
        pageLoadStrategy: 'none',
        'webkitgtk:browserOptions': { binary: MiniBrowser, args: ['--automation'] },
    } } };
    let sessionId;
    for (let attempt = 1; sessionId === undefined; ++attempt) {
        try {
            ({ sessionId } = await browser.driver.call('POST', '/session', capabilities, 45000));
        } catch (error) {
            if (attempt === 2)
                throw error;
            await browser.restartDriver();
        }
    }
    const page = new WebKitPage(browser, sessionId, initScripts);
    browser.current = page;
    await page.session('POST', '/timeouts', { script: 60000 });
    // The window's outer size less the page's is the browser's own frame. A
    // window just opened may not have its sizes yet: asked again shortly.
    for (let i = 0; i < 40; ++i) {
        const inner = await page.evaluate(() => [innerWidth, innerHeight]);
        if (inner[0] === viewport.width && inner[1] === viewport.height)
            return page;
        const outer = await page.session('GET', '/window/rect');
        const frame = [outer.width - inner[0], outer.height - inner[1]];
        if (inner[0] > 0 && inner[1] > 0 && frame.every(side => side >= 0)) {
            await page.session('POST', '/window/rect',
                { width: viewport.width + frame[0], height: viewport.height + frame[1] }).catch(() => {});
        }
        await sleep(50);
    }
    throw new Error(`WebKit's page did not take the size ${viewport.width} x ${viewport.height}`);
}
