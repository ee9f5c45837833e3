// The actions of the editions' shared scenario table (tests/scenarios) made
// on the page: one maker for the table's runner and for the random steps.
// A finger and a pen go through the DevTools protocol, which only Chromium
// speaks here; a resize sets the viewport.
import assert from 'node:assert/strict';

import { Pic1Origin, onPicture } from './harness.mjs';
import { heldMouse } from './input.mjs';

const buttonNames = new Set(['left', 'right', 'middle', 'other']);
export const stopIds = { catalogue: 'Pic1', picture: 'Pic2', button: 'CmdJulia', link: 'lblsito' };
const keyNames = { left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown', enter: 'Enter', space: 'Space' };
// Tab presses a tab-to makes at most: the four stops, and past the last the
// browser's own controls before the page again.
const MaxTabs = 20;
const actions = new Set(['press', 'move', 'release', 'click', 'double-click', 'tab-to', 'key', 'key-repeat', 'resize']);

// The id of the control with the focus; none while the browser's own
// controls have it, where the page's last focused control stays its active
// element.
// WebKit's MiniBrowser, on a display with no window manager, never holds the
// window's focus, so its document never says it has it: there the active
// element alone tells.
export const focused = (page, engine) => page.evaluate(
    windowless => (windowless || document.hasFocus() ? document.activeElement?.id ?? '' : null), engine === 'webkit');

// A step's word that the runner does not know fails the scenario.
function known(value, word, what) {
    if (value === undefined || value === false)
        throw new Error(`${what}: no such word "${word}"`);
    return value;
}

// A finger or a pen on the page, in CSS pixels, through the DevTools protocol.
async function touchPointer(page) {
    const cdp = await page.context().newCDPSession(page);
    let last = null;
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const pen = (type, { x, y }, buttons) => cdp.send('Input.dispatchMouseEvent', {
        type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', buttons, clickCount: 1, pointerType: 'pen',
    });
    return {
        finger: {
            down: at => touch('touchStart', [last = at]),
            move: at => touch('touchMove', [last = at]),
            // A finger leaves where it last was.
            up: async at => {
                if (at.x !== last.x || at.y !== last.y)
                    await touch('touchMove', [at]);
                await touch('touchEnd', []);
            },
        },
        pen: {
            down: at => pen('mousePressed', at, 1),
            move: at => pen('mouseMoved', at, 1),
            up: at => pen('mouseReleased', at, 0),
        },
    };
}

// Chromium: every request that would leave this machine (the link's page)
// is answered here with a stand-in page and its address kept in `asked`.
export async function answerLeavingRequests(session, page, asked) {
    await page.context().route(url => !url.href.startsWith(session.server.address), route => {
        asked.push(route.request().url());
        return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>sito</title>' });
    });
}

// The maker for one page of a session; `make(line, what)` makes the line's
// action and says true, or says false for a check, which it leaves alone.
export async function scenarioSteps(session, page) {
    const firefox = session.engine === 'firefox';
    const chromium = session.engine === 'chromium';
    const mouse = await heldMouse(page, session.engine);
    let touching = null;
    // Firefox and WebKit count the clicks of a double click themselves: a
    // click on the link comes longer than its double-click interval after
    // the last.
    const apartFromLastClick = () => (!chromium ? new Promise(resolve => setTimeout(resolve, 800)) : undefined);
    const onPic1 = (x, y) => onPicture(Pic1Origin, Number(x), Number(y));
    const make = async (line, what) => {
        const [verb, ...words] = line.split(' ');
        if (!actions.has(verb))
            return false;
        if ((words[0] === 'finger' || words[0] === 'pen') && ['press', 'move', 'release'].includes(verb)) {
            assert.ok(chromium, `${what}: a finger or a pen needs the DevTools protocol`);
            touching ??= await touchPointer(page);
            const pointer = touching[words[0]];
            await pointer[{ press: 'down', move: 'move', release: 'up' }[verb]](onPic1(words[1], words[2]));
            return true;
        }
        switch (verb) {
        case 'press': {
            known(buttonNames.has(words[0]), words[0], what);
            await mouse.move(onPic1(words[1], words[2]));
            await mouse.down(words[0]);
            break;
        }
        case 'move': {
            const held = words[0] === 'none' ? [] : words[0].split('+');
            held.forEach(button => known(buttonNames.has(button), button, what));
            assert.deepEqual([...held].sort(), [...mouse.held()].sort(), `${what}: the buttons held`);
            await mouse.move(onPic1(words[1], words[2]));
            break;
        }
        case 'release': {
            known(buttonNames.has(words[0]), words[0], what);
            await mouse.move(onPic1(words[1], words[2]));
            await mouse.up(words[0]);
            break;
        }
        case 'click':
            await apartFromLastClick();
            await page.click(known({ button: '#CmdJulia', link: '#lblsito' }[words[0]], words[0], what));
            break;
        case 'double-click':
            known(words[0] === 'link' || undefined, words[0], what);
            await apartFromLastClick();
            await page.dblclick('#lblsito');
            break;
        case 'tab-to': {
            // Tab until the stop has the focus, none when it has it already;
            // Shift+Tab to a stop before the one with the focus, so as not to
            // walk through the browser's own controls past the last stop.
            const order = Object.values(stopIds);
            const from = order.indexOf(await focused(page, session.engine));
            // WebKitWebDriver's Shift+Tab reaches the page as a key of its own
            // ("Unidentified") that moves nothing; there Tab goes round the
            // page's stops, and only Tab walks.
            const backwards = from > order.indexOf(stopIds[words[0]]) && session.engine !== 'webkit';
            const key = backwards ? 'Shift+Tab' : 'Tab';
            let presses = 0;
            while (await focused(page, session.engine) !== stopIds[words[0]] && presses++ < MaxTabs)
                await page.keyboard.press(key);
            assert.equal(await focused(page, session.engine), stopIds[words[0]], what);
            break;
        }
        case 'key':
        case 'key-repeat': {
            const [shift, name] = words[0].startsWith('shift+') ? [true, words[0].slice(6)] : [false, words[0]];
            if (verb === 'key' && name === 'tab') {
                await page.keyboard.press(shift ? 'Shift+Tab' : 'Tab');
                break;
            }
            const key = known(keyNames[name], name, what);
            if (verb === 'key') {
                await page.keyboard.press((shift ? 'Shift+' : '') + key);
                break;
            }
            // Held down: the first press, then N more that the keyboard
            // repeats, then the release.
            const repeats = Number(words[1]);
            assert.ok(Number.isInteger(repeats) && repeats > 0, `${what}: the number of repeats`);
            if (shift)
                await page.keyboard.down('Shift');
            for (let i = 0; i <= repeats; ++i)
                await page.keyboard.down(key);
            await page.keyboard.up(key);
            if (shift)
                await page.keyboard.up('Shift');
            break;
        }
        case 'resize': {
            const size = { width: Number(words[0]), height: Number(words[1]) };
            assert.ok(session.engine !== 'webkit', `${what}: WebKitWebDriver sets no viewport size`);
            await (firefox ? page.page.setViewport(size) : page.setViewportSize(size));
            break;
        }
        default:
            throw new Error(`${what}: no such step`);
        }
        return true;
    };
    return { make };
}
