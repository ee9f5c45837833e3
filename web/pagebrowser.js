// Every value that the page reads from the browser comes through here: its
// language and number format, its time, the pointer's kind, buttons and
// position, the device-pixel ratio, its storage and the service worker's
// state. Each is outside input: a value the page cannot use becomes a sound
// default here, and no reading throws. The first part of the site's
// pagestart.js (web/CMakeLists.txt): the start-up messages, the module's
// loading and the worker's update flow follow.
'use strict';

// What a reading gives when the browser's own value cannot be used.
const JuliaBrowserDefaults = { separator: '.', ratio: 1 };

// The value of `read()`, or `fallback` when reading throws or the value
// fails `usable`.
function juliaRead(read, usable, fallback) {
    try {
        const value = read();
        return usable(value) ? value : fallback;
    } catch {
        return fallback;
    }
}

const JuliaBrowser = {
    // The decimal separator of the browser's language. A language that is
    // no language tag (a bare machine's "C", an empty one) or gives no
    // decimal mark writes the decimal point.
    decimalSeparator() {
        return juliaRead(() => new Intl.NumberFormat(navigator.language || undefined).formatToParts(0.5)
            .find(part => part.type === 'decimal').value,
        value => typeof value === 'string' && value.length > 0 && value.length <= 4 && !/[0-9\s]/.test(value),
        JuliaBrowserDefaults.separator);
    },

    // Device pixels per CSS pixel: a positive, finite number.
    pixelRatio() {
        return juliaRead(() => window.devicePixelRatio, value => Number.isFinite(value) && value > 0,
            JuliaBrowserDefaults.ratio);
    },

    // The button that an event changed by its number (0 left, 1 middle, 2
    // right, 3 and on the others), -1 for none (a move); null when the event
    // does not say, and the event is best left.
    button(event) {
        return juliaRead(() => event.button, value => Number.isInteger(value) && value >= -1, null);
    },

    // The set of buttons held, as the bits of pointer events; null when the
    // event does not say.
    buttons(event) {
        return juliaRead(() => event.buttons, value => Number.isInteger(value) && value >= 0, null);
    },

    // Whether the event is of the one pointer that counts (a mouse, the first
    // finger, a pen); an event that does not say is.
    primary(event) {
        return juliaRead(() => event.isPrimary, value => typeof value === 'boolean', true);
    },

    // The event's position in CSS pixels relative to `element`'s box,
    // scaled to `element`'s own pixels, floored; null when the browser gives
    // no finite position (or one beyond the form's 32-bit integers).
    pixel(event, element) {
        return juliaRead(() => {
            const box = element.getBoundingClientRect();
            return [Math.floor((event.clientX - box.left) * element.width / box.width),
                Math.floor((event.clientY - box.top) * element.height / box.height)];
        }, value => value.every(v => Number.isInteger(v) && Math.abs(v) < 2 ** 31), null);
    },

    // The key an event names, and its modifiers and repeat as 0 or 1.
    key(event) {
        const flag = name => juliaRead(() => event[name], value => value === true, false) ? 1 : 0;
        return {
            key: juliaRead(() => event.key, value => typeof value === 'string', ''),
            shift: flag('shiftKey'),
            other: flag('ctrlKey') || flag('altKey') || flag('metaKey'),
            repeat: flag('repeat'),
        };
    },

    // Milliseconds since an arbitrary start, never going back.
    now() {
        return juliaRead(() => performance.now(), Number.isFinite, Date.now());
    },

    // The tab's session storage, or null where the browser refuses it.
    session: {
        get: key => juliaRead(() => sessionStorage.getItem(key), value => value === null || typeof value === 'string', null),
        set: (key, value) => juliaRead(() => { sessionStorage.setItem(key, value); return true; }, () => true, false),
        remove: key => juliaRead(() => { sessionStorage.removeItem(key); return true; }, () => true, false),
    },

    // Whether this page may have a service worker: a secure context with
    // an origin of its own.
    workers() {
        return juliaRead(() => 'serviceWorker' in navigator && isSecureContext && self.origin !== 'null',
            value => value === true, false);
    },

    // Whether a service worker controls this page now.
    controlled() {
        return juliaRead(() => navigator.serviceWorker.controller !== null, value => value === true, false);
    },
};

// A handler whose reading of the browser's values (`read`, giving the
// arguments for the form, or null to leave the event) is done whole before
// the form hears of the event (`act`): a value it could not read leaves the
// form untouched, never half-updated.
function juliaHandler(read, act) {
    return event => {
        let values;
        try {
            values = read(event);
        } catch (error) {
            console.error('julia-catalogue: an event left unread:', error);
            return;
        }
        if (values !== null && values !== undefined)
            act(values, event);
    };
}
