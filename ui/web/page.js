// The page of the game: it loads the module, makes the elements the module
// asks for, and brings the player's clicks and keys back to it. Written in
// the JavaScript of old browsers too, so that one without WebAssembly can
// still say so.
var VantrelPage = (function () {
    'use strict';

    var nodes = [document.body];
    var started = false;
    // Kept until the game first shows its window.
    var gameShows = function () {};
    var gameShown = window.Promise ? new window.Promise(function (resolve) { gameShows = resolve; }) : null;
    var ended = false;
    var fitted = [];
    var canvases = [];
    var focusable = 'button:not([disabled]):not([tabindex="-1"])';
    // The size a text is drawn in to fit: the module's search over the
    // sizes, which asks the page whether the text fits at each.
    var fitSearch = null;
    var fitProbe = null;

    function fittedSize(designed, fits) {
        if (!fitSearch)
            return designed;
        fitProbe = fits;
        try {
            return fitSearch(designed);
        } finally {
            fitProbe = null;
        }
    }
    // The sentence a failure ends the game with: the module says.
    var failureBefore = 'Vantrel must end: ';
    var failureAfter = '.';
    // What the page says once the game has ended, in the player's language: the module says.
    var endedSentence = 'The game has ended.';
    var againCaption = 'Play again';
    // What closes the open menus before a key's command runs.
    var menuClosers = [];

    // The language the module speaks: that of the first of the browser's languages the catalogues have
    // (ui/web/page_texts.py writes their names before this script), unless English comes first; '' for English.
    var language = (function () {
        var languages = typeof VantrelLanguages === 'object' ? VantrelLanguages : [];
        var wanted = navigator.languages && navigator.languages.length ? navigator.languages
            : [navigator.language || ''];
        for (var i = 0; i < wanted.length; ++i) {
            // "pt-br" as the catalogues name it, "pt_BR", and its language alone, "pt".
            var parts = String(wanted[i]).split(/[.@]/)[0].split(/[-_]/);
            var base = parts[0].toLowerCase();
            if (!base || base === 'en')
                break;
            var region = parts.length > 1 ? base + '_' + parts[1].toUpperCase() : base;
            if (languages.indexOf(region) >= 0)
                return region;
            if (languages.indexOf(base) >= 0)
                return base;
        }
        return '';
    })();
    // The catalogue of that language for the module, as page_catalogue hands it over, and the page's own lines
    // from it, each by its English; fetched before the module starts.
    var catalogue = '';
    var pageLines = {};

    // A line of the page's own, said before the module can say anything, in the language the module speaks;
    // in English where its catalogue has no translation of the line.
    function pageText(english) {
        return Object.prototype.hasOwnProperty.call(pageLines, english) ? pageLines[english] : english;
    }

    // The catalogue is what its file says when that is a list of pairs of texts without a zero character in
    // them; otherwise the game speaks English, and the console says why.
    function takeCatalogue(pairs) {
        var valid = function (text) { return typeof text === 'string' && text.indexOf('\0') < 0; };
        var texts = [language];
        var lines = {};
        if (!Array.isArray(pairs))
            throw new Error('it is not a list');
        for (var i = 0; i < pairs.length; ++i) {
            if (!Array.isArray(pairs[i]) || pairs[i].length !== 2 || !valid(pairs[i][0]) || !valid(pairs[i][1]))
                throw new Error('its entry ' + i + ' is not a pair of texts');
            texts.push(pairs[i][0], pairs[i][1]);
            lines[pairs[i][0]] = pairs[i][1];
        }
        catalogue = texts.join('\0') + '\0';
        pageLines = lines;
    }
    // Runs `then` once the catalogue has come, or could not; at once for English, or in a browser that cannot
    // fetch it.
    var catalogueFetched = language && window.fetch ? window.fetch('texts/' + language + '.json')
        .then(function (answer) {
            if (!answer.ok)
                throw new Error('HTTP ' + answer.status);
            return answer.json();
        }).then(takeCatalogue).catch(function (error) {
            console.warn('Vantrel: the catalogue texts/' + language + '.json, so the game speaks English: '
                + describe(error));
        }) : null;
    function withCatalogue(then) {
        if (catalogueFetched)
            catalogueFetched.then(then);
        else
            then();
    }

    // The page's one line in place of the game, and a button beside it that
    // starts a new one where that helps; nothing is delivered afterwards.
    // The line is then what the page is about: its main landmark.
    function say(text, again) {
        ended = true;
        var windows = document.querySelectorAll('.window, .ending');
        for (var i = 0; i < windows.length; ++i)
            windows[i].parentNode.removeChild(windows[i]);
        var ending = document.createElement('main');
        ending.className = 'ending';
        var line = document.createElement('p');
        line.className = 'notice';
        line.setAttribute('role', 'status');
        line.textContent = text;
        ending.appendChild(line);
        if (again) {
            var button = document.createElement('button');
            button.type = 'button';
            button.className = 'again';
            button.textContent = againCaption;
            button.addEventListener('click', function () { window.location.reload(); });
            ending.appendChild(button);
        }
        document.body.appendChild(ending);
        if (again)
            button.focus();
    }

    // What went wrong before the start is for the console; the player is told what to do.
    function failBeforeStart(message) {
        if (ended)
            return;
        if (window.console)
            console.error('Vantrel: ' + message);
        // TRANSLATORS: the page's one line when the game's module could not be fetched or started.
        say(pageText('Vantrel could not start: reload the page to try again.'), false);
    }

    // A failure, of the module or of the page's own script, in the one failure sentence.
    function fail(message) {
        if (!started) {
            failBeforeStart(message);
            return;
        }
        if (ended)
            return;
        var sentence = failureBefore + message.replace(/\.$/, '') + failureAfter;
        if (window.console)
            console.error(sentence);
        say(sentence, true);
    }

    function describe(error) {
        return String(error && error.message ? error.message : error);
    }

    function deliver(action) {
        if (ended)
            return;
        try {
            action();
        } catch (error) {
            fail(describe(error));
        }
    }

    function windowOf(element) {
        return element.closest('.window');
    }

    function firstControl(win) {
        return win.querySelector('.client ' + focusable);
    }

    // Text shrinks, a step at a time, until it fits its control: once a
    // frame, before it is painted, for every control whose text or window changed.
    var unfitted = [];

    function overflows(element) {
        return element.scrollWidth > element.clientWidth || element.scrollHeight > element.clientHeight;
    }

    function fitNow() {
        var changed = unfitted.filter(function (element) { return document.contains(element); });
        unfitted = [];
        changed.forEach(function (element) { element.style.fontSize = element.designSize; });
        changed.filter(function (element) { return element.offsetParent && overflows(element); }).forEach(function (element) {
            var size = fittedSize(parseFloat(getComputedStyle(element).fontSize), function (tried) {
                element.style.fontSize = tried + 'px';
                return !overflows(element);
            });
            element.style.fontSize = size + 'px';
        });
    }

    function fit(element) {
        if (!unfitted.length)
            requestAnimationFrame(fitNow);
        if (unfitted.indexOf(element) < 0)
            unfitted.push(element);
    }

    function fitAll() {
        fitted.forEach(fit);
    }

    // The printed lines, kept so that the backing can be drawn again at a new
    // resolution; a line too long for its place is drawn smaller.
    function paint(canvas) {
        var client = canvas.parentNode;
        var width = parseFloat(client.style.width);
        var height = parseFloat(client.style.height);
        var ratio = (window.devicePixelRatio || 1) * zoomOf(windowOf(canvas));
        canvas.width = Math.round(width * ratio);
        canvas.height = Math.round(height * ratio);
        canvas.style.width = width + 'px';
        canvas.style.height = height + 'px';
        var context = canvas.getContext('2d');
        context.setTransform(ratio, 0, 0, ratio, 0, 0);
        context.fillStyle = getComputedStyle(client).color;
        context.textBaseline = 'alphabetic';
        var style = canvas.style;
        var setSize = function (size) {
            context.font = style.fontWeight + ' ' + size + 'px ' + style.fontFamily;
        };
        canvas.lines.forEach(function (line) {
            setSize(fittedSize(parseFloat(style.fontSize), function (tried) {
                setSize(tried);
                return context.measureText(line.text).width <= line.maxWidth;
            }));
            var metrics = context.measureText(line.text);
            // The face's own ascent and descent, centred in the design's line.
            var ascent = metrics.fontBoundingBoxAscent;
            var descent = metrics.fontBoundingBoxDescent;
            context.fillText(line.text, 0, line.top + (line.lineHeight - ascent - descent) / 2 + ascent);
        });
    }

    function watchResolution() {
        var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        var changed = function () {
            query.removeEventListener('change', changed);
            canvases.forEach(paint);
            fitAll();
            watchResolution();
        };
        query.addEventListener('change', changed);
    }

    function menuBar(bar) {
        var titles = [].slice.call(bar.querySelectorAll('.menu > button'));
        var open = null; // the open menu's title
        var openSub = null; // the item whose submenu is open
        var returnFocus = null;
        var popupOf = function (opener) { return opener.nextElementSibling; };
        // A menu's items in order, those that open a submenu among them; its separators are no stops.
        var itemsOf = function (opener) {
            return [].slice.call(popupOf(opener).querySelectorAll(':scope > button, :scope > .submenu > button'));
        };
        var greyed = function (item) { return item.getAttribute('aria-disabled') === 'true'; };
        var opensMenu = function (item) { return item.hasAttribute('aria-haspopup'); };

        function setOpen(opener, on) {
            opener.setAttribute('aria-expanded', on ? 'true' : 'false');
            opener.classList.toggle('open', on);
            popupOf(opener).hidden = !on;
        }

        function hideSub(focusItem) {
            if (!openSub)
                return;
            var item = openSub;
            setOpen(item, false);
            openSub = null;
            if (focusItem)
                item.focus();
        }

        function hide(restore) {
            if (!open)
                return;
            hideSub(false);
            setOpen(open, false);
            open = null;
            if (restore && returnFocus && document.contains(returnFocus))
                returnFocus.focus();
        }

        function show(title, focusItem) {
            if (open === title) {
                if (focusItem) {
                    hideSub(false);
                    itemsOf(title)[0].focus();
                }
                return;
            }
            if (open)
                hide(false);
            else
                returnFocus = document.activeElement;
            open = title;
            still = pointer;
            setOpen(title, true);
            (focusItem ? itemsOf(title)[0] : title).focus();
        }

        function showSub(item, focusItem) {
            if (openSub !== item) {
                hideSub(false);
                openSub = item;
                setOpen(item, true);
            }
            if (focusItem)
                itemsOf(item)[0].focus();
        }

        // An access key, as the caption has it, in lower case (any script).
        function byKey(elements, key) {
            return elements.filter(function (element) {
                return (element.getAttribute('data-key') || '').toLowerCase() === key;
            })[0];
        }

        var everyItem = [].slice.call(bar.querySelectorAll('.popup button'));
        // Each item's caption in one element, its access key's letter inside it, so that it reads as one word.
        everyItem.forEach(function (item) {
            var caption = document.createElement('span');
            [].slice.call(item.childNodes).forEach(function (piece) {
                if (!(piece.classList && piece.classList.contains('keys')))
                    caption.appendChild(piece);
            });
            item.insertBefore(caption, item.firstChild);
        });
        // A menu takes no focus from the board when the mouse opens it.
        bar.addEventListener('mousedown', function (event) { event.preventDefault(); });
        var touching = false;
        // Where the pointer was as the menu opened: an item that comes to lie under a pointer standing still is
        // not pointed at.
        var pointer = null;
        var still = null;
        var notePointer = function (event) {
            touching = event.pointerType === 'touch';
            pointer = [event.clientX, event.clientY];
        };
        document.addEventListener('pointerdown', notePointer, true);
        document.addEventListener('pointermove', notePointer, true);
        titles.forEach(function (title) {
            title.addEventListener('click', function () {
                if (open === title)
                    hide(true);
                else
                    show(title, false);
            });
            // The pointer moving onto another title switches menus, as on the desktop; a touch has no
            // such moving, and its compatibility mouseenter would open the menu its click then closes.
            title.addEventListener('mouseenter', function () {
                if (open && !touching)
                    show(title, false);
            });
        });
        // The pointer resting on an item of a menu opens its submenu, or closes the one open.
        everyItem.forEach(function (item) {
            item.addEventListener('mouseenter', function (event) {
                if (touching || !open || (still && event.clientX === still[0] && event.clientY === still[1]))
                    return;
                if (opensMenu(item))
                    showSub(item, false);
                else if (item.parentNode === popupOf(open))
                    hideSub(false);
            });
        });
        // An item closes its menus before its command runs, so that the command can move the focus; a greyed
        // one does nothing and leaves them open, and one with a submenu opens it (by a key, with its first item).
        bar.addEventListener('click', function (event) {
            var item = event.target.closest('.popup button');
            if (!item)
                return;
            if (greyed(item))
                event.stopPropagation();
            else if (opensMenu(item))
                showSub(item, event.detail === 0);
            else
                hide(true);
        }, true);
        document.addEventListener('pointerdown', function (event) {
            if (open && !bar.contains(event.target))
                hide(false);
        });
        menuClosers.push(function () { hide(false); });
        document.addEventListener('keydown', function (event) {
            if (ended || event.metaKey)
                return;
            var key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
            // What the key types, or else, where that is no Latin letter (Alt changed it, as Option does on a
            // Mac, or the layout writes another script), the letter of its place. A Latin letter is never
            // taken for its place: on a French keyboard A is where Q is elsewhere.
            var latin = /^[a-z]$/.test(key);
            var place = latin || event.code.indexOf('Key') !== 0 ? key : event.code.slice(3).toLowerCase();
            var inMenu = function (elements) { return byKey(elements, key) || byKey(elements, place); };
            // The keys act in the submenu while the focus is in it.
            var level = openSub && popupOf(openSub).contains(document.activeElement) ? openSub : open;
            var title;
            if (event.altKey && !event.ctrlKey) {
                // With Alt still held, an open menu's item letter chooses the item, before a title of the same
                // letter: a screen reader lets Alt+letter through to the page where it would keep a bare letter
                // for itself, and Alt+G, Alt+O must reach the Opponent submenu as G, O does.
                var item = open ? inMenu(itemsOf(level)) : null;
                title = item ? null : inMenu(titles);
                if (item)
                    item.click();
                else if (title)
                    show(title, true);
                else
                    return;
            } else if (open) {
                var items = itemsOf(level);
                var at = items.indexOf(document.activeElement);
                var next = titles.indexOf(open);
                if (key === 'ArrowDown')
                    items[(at + 1) % items.length].focus();
                else if (key === 'ArrowUp')
                    items[(Math.max(at, 0) + items.length - 1) % items.length].focus();
                else if (key === 'ArrowRight' && level === open && at >= 0 && opensMenu(items[at]))
                    showSub(items[at], true);
                else if ((key === 'ArrowLeft' && level !== open) || (key === 'Escape' && openSub))
                    hideSub(true);
                else if (key === 'ArrowRight' || key === 'ArrowLeft')
                    show(titles[(next + (key === 'ArrowRight' ? 1 : titles.length - 1)) % titles.length], true);
                else if (key === 'Escape' || key === 'Tab')
                    hide(true);
                else if (inMenu(items))
                    inMenu(items).click();
                else
                    return;
            } else {
                return;
            }
            event.preventDefault();
        });
    }

    // The windows' scale: on a touch screen as large as the viewport allows,
    // elsewhere the design's size, smaller only where the viewport is smaller
    // than the window. The pixel layout inside stays the design's.
    var coarse = window.matchMedia('(pointer: coarse)');

    function zoomOf(win) {
        return win && win.zoom ? win.zoom : 1;
    }

    function viewport() {
        var root = document.documentElement;
        return {left: window.pageXOffset, top: window.pageYOffset, width: root.clientWidth, height: root.clientHeight};
    }

    function setZoom(win, zoom) {
        if (zoomOf(win) === zoom)
            return false;
        win.zoom = zoom;
        win.style.zoom = zoom === 1 ? '' : String(zoom);
        return true;
    }

    // The largest scale at which a window of this design size, its one-pixel frame included, fits the viewport.
    function fitting(win, view) {
        var box = win.getBoundingClientRect();
        var zoom = zoomOf(win);
        return Math.min((view.width - 2) / (box.width / zoom), (view.height - 2) / (box.height / zoom));
    }

    function scaleWindows() {
        var main = document.querySelector('main.window');
        if (!main || main.hidden)
            return;
        var view = viewport();
        var fit = fitting(main, view);
        var zoom = coarse.matches ? fit : Math.min(1, fit);
        var changed = setZoom(main, zoom);
        document.documentElement.style.setProperty('--scale', String(zoom));
        [].forEach.call(document.querySelectorAll('.window.tool'), function (tool) {
            if (tool.hidden)
                return;
            if (setZoom(tool, Math.min(zoom, fitting(tool, view))))
                changed = true;
            keepInside(tool);
        });
        if (changed) {
            canvases.forEach(paint);
            fitAll();
        }
    }

    // A tool window's place in CSS pixels of the page; its own left and top are scaled with it.
    function placeOf(win) {
        var box = win.getBoundingClientRect();
        return {left: box.left + window.pageXOffset, top: box.top + window.pageYOffset, width: box.width,
                height: box.height};
    }

    function moveTo(win, left, top) {
        var view = viewport();
        var box = placeOf(win);
        // Wholly inside the viewport, the title bar first where it cannot all be.
        left = Math.max(view.left, Math.min(left, view.left + view.width - box.width));
        top = Math.max(view.top, Math.min(top, view.top + view.height - box.height));
        var zoom = zoomOf(win);
        win.style.left = Math.round(left) / zoom + 'px';
        win.style.top = Math.round(top) / zoom + 'px';
    }

    function keepInside(win) {
        if (!win.style.left)
            return;
        var box = placeOf(win);
        var view = viewport();
        if (box.left < view.left || box.top < view.top || box.left + box.width > view.left + view.width + 0.5
            || box.top + box.height > view.top + view.height + 0.5)
            moveTo(win, box.left, box.top);
    }

    // A tool window: dragged by its title bar, always inside the viewport.
    function toolWindow(win, close) {
        var bar = win.querySelector('.title');
        bar.querySelector('.close').addEventListener('click', function () { deliver(close); });
        // Tab and Shift+Tab go round the window's own controls, as in a dialog on the desktop.
        win.addEventListener('keydown', function (event) {
            if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey)
                return;
            var controls = [].slice.call(win.querySelectorAll('.client ' + focusable));
            if (!controls.length)
                return;
            var at = controls.indexOf(document.activeElement);
            var step = event.shiftKey ? controls.length - 1 : 1;
            controls[(at < 0 ? 0 : at + step) % controls.length].focus();
            event.preventDefault();
        });
        bar.addEventListener('pointerdown', function (event) {
            if (event.button !== 0 || event.target.closest('.close'))
                return;
            var start = placeOf(win);
            var dx = event.clientX - start.left;
            var dy = event.clientY - start.top;
            var move = function (moved) {
                moveTo(win, moved.clientX - dx, moved.clientY - dy);
            };
            var stop = function () {
                bar.removeEventListener('pointermove', move);
                bar.removeEventListener('pointerup', stop);
                bar.removeEventListener('pointercancel', stop);
            };
            bar.setPointerCapture(event.pointerId);
            bar.addEventListener('pointermove', move);
            bar.addEventListener('pointerup', stop);
            bar.addEventListener('pointercancel', stop);
            event.preventDefault();
        });
        win.tool = true;
    }

    // Runs `measure` on a hidden window as if it were shown, at the scale it would be shown at.
    function asShown(win, measure) {
        var hidden = win.hidden;
        if (hidden) {
            win.style.visibility = 'hidden';
            win.hidden = false;
            scaleWindows();
        }
        var result = measure();
        if (hidden) {
            win.hidden = true;
            win.style.visibility = '';
        }
        return result;
    }

    function shown(win) {
        if (win.tool) {
            var before = document.activeElement;
            if (before && before !== document.body && !win.contains(before))
                win.returnFocus = before;
            scaleWindows();
            // What the window says is read when it opens.
            var text = win.querySelector('.printed-text');
            if (text) {
                text.id = text.id || 'text-of-' + nodes.indexOf(win);
                win.setAttribute('aria-describedby', text.id);
            }
        } else {
            scaleWindows();
        }
        fitted.forEach(function (element) {
            if (win.contains(element))
                fit(element);
        });
        var control = firstControl(win);
        if (control)
            control.focus();
    }

    // A window that closes gives the focus back to the control that had it before it opened.
    function giveFocusBack(win) {
        var back = win.returnFocus;
        win.returnFocus = null;
        if (!back || !document.contains(back) || back.disabled || !windowOf(back) || windowOf(back).hidden)
            back = firstControl(document.querySelector('main.window'));
        if (back)
            back.focus();
    }

    // A click the module asked for later; asked for again, it is put off.
    var pendingClicks = {};
    function clickAfter(key, delay, action) {
        clearTimeout(pendingClicks[key]);
        pendingClicks[key] = setTimeout(function () {
            delete pendingClicks[key];
            deliver(action);
        }, delay);
    }

    // A chord of a window's key table, "Control+Shift+Z" or "Escape", for
    // the window that has the focus; the first window's too while the focus is on none.
    function bindKey(win, keys, action) {
        document.addEventListener('keydown', function (event) {
            if (ended || event.altKey || event.metaKey || event.defaultPrevented)
                return;
            var name = event.key === 'Escape' ? 'Escape' : event.key.length === 1 ? event.key.toUpperCase() : '';
            var chord = (event.ctrlKey ? 'Control+' : '') + (event.shiftKey ? 'Shift+' : '') + name;
            if (!name || chord !== keys || win.hidden)
                return;
            var focus = document.activeElement;
            var focusWindow = focus && focus !== document.body ? windowOf(focus) : null;
            if (focusWindow ? focusWindow !== win : win !== document.querySelector('.window'))
                return;
            event.preventDefault();
            menuClosers.forEach(function (close) { close(); });
            deliver(action);
        });
    }

    // A line for the player above the game, which they dismiss. Its live region is on the page before its
    // text, so that a screen reader reads the text out when it comes.
    function notice(text, dismissCaption) {
        var box = document.createElement('div');
        box.className = 'remark';
        box.setAttribute('role', 'status');
        var line = document.createElement('p');
        var dismiss = document.createElement('button');
        dismiss.type = 'button';
        dismiss.textContent = dismissCaption;
        dismiss.addEventListener('click', function () {
            var hadFocus = box.contains(document.activeElement);
            box.parentNode.removeChild(box);
            var main = document.querySelector('main.window');
            var back = hadFocus && main && firstControl(main);
            if (back)
                back.focus();
        });
        box.appendChild(line);
        box.appendChild(dismiss);
        document.body.appendChild(box);
        setTimeout(function () { line.textContent = text; }, 250);
    }

    // The player's choices, each under a key of its own in the browser's storage for the page. A browser may
    // have none, refuse it to the page, or have no room: each is said in a few words and changes nothing.
    var choicePrefix = 'vantrel.';
    var choices = {entries: [], fault: ''};

    function storage() {
        var store = window.localStorage;
        if (!store)
            throw {name: 'NoStorage'};
        return store;
    }

    function storageFault(error) {
        var name = error && error.name;
        if (name === 'QuotaExceededError')
            return 'the browser\'s storage for the page is full';
        if (name === 'SecurityError')
            return 'the browser does not let the page keep anything';
        if (name === 'NoStorage')
            return 'the browser has no storage for the page';
        return 'the browser\'s storage failed: ' + describe(error);
    }

    function readChoices() {
        try {
            var store = storage();
            var entries = [];
            for (var i = 0; i < store.length; ++i) {
                var key = store.key(i);
                var text = key !== null && key.indexOf(choicePrefix) === 0 ? store.getItem(key) : null;
                if (text !== null)
                    entries.push([key.slice(choicePrefix.length), text]);
            }
            choices = {entries: entries, fault: ''};
            return entries.length;
        } catch (error) {
            choices = {entries: [], fault: storageFault(error)};
            return -1;
        }
    }

    function keepChoice(name, text) {
        try {
            storage().setItem(choicePrefix + name, text);
            return true;
        } catch (error) {
            choices.fault = storageFault(error);
            return false;
        }
    }

    var page = {
        create: function (parent, tag, before) {
            var element = document.createElement(tag);
            nodes[parent].insertBefore(element, before >= 0 ? nodes[before] : null);
            return nodes.push(element) - 1;
        },
        setText: function (node, text) {
            var element = nodes[node];
            element.textContent = text;
            if (element.fits)
                fit(element);
        },
        setAttribute: function (node, name, value) {
            // Through the style object, which the page's Content-Security-Policy allows, where a style attribute it would not.
            if (name === 'style')
                nodes[node].style.cssText = value;
            else
                nodes[node].setAttribute(name, value);
        },
        setStyle: function (node, name, value) {
            nodes[node].style.setProperty(name, value);
        },
        setDisabled: function (node, on) {
            nodes[node].disabled = on;
        },
        setHidden: function (node, on) {
            var element = nodes[node];
            if (element.hidden === on)
                return;
            var win = element.classList.contains('window');
            var hadFocus = on && element.contains(document.activeElement);
            element.hidden = on;
            if (element.fits && !on)
                fit(element);
            if (win && !on)
                shown(element);
            else if (win && (hadFocus || document.activeElement === document.body))
                giveFocusBack(element);
        },
        listen: function (node, action) {
            nodes[node].addEventListener('click', function () { deliver(action); });
        },
        menuBar: function (node) {
            menuBar(nodes[node]);
        },
        toolWindow: function (node, close) {
            toolWindow(nodes[node], close);
        },
        fitText: function (node) {
            var element = nodes[node];
            element.fits = true;
            element.designSize = element.style.fontSize;
            fitted.push(element);
        },
        print: function (node, text, top, lineHeight, maxWidth) {
            var canvas = nodes[node];
            if (!canvas.lines) {
                canvas.lines = [];
                canvases.push(canvas);
            }
            canvas.lines.push({text: text, top: top, lineHeight: lineHeight, maxWidth: maxWidth});
            var style = canvas.style;
            document.fonts.load(style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily, text).then(function () {
                paint(canvas);
            });
        },
        textFit: function (search) {
            fitSearch = search;
        },
        textFits: function (size) {
            return !!fitProbe && fitProbe(size);
        },
        setLanguage: function (tag) {
            // Every language of the game is written left to right.
            document.documentElement.lang = tag;
            document.documentElement.dir = 'ltr';
        },
        setTitle: function (text) {
            started = true;
            gameShows();
            // Spaces kept as they are in the caption, not run together.
            document.title = text.replace(/ /g, '\u00a0');
        },
        end: function () {
            say(endedSentence, true);
        },
        clickAfter: clickAfter,
        bindKey: function (node, keys, action) {
            bindKey(nodes[node], keys, action);
        },
        hasFocus: function (node) {
            return document.activeElement === nodes[node];
        },
        focus: function (node) {
            var element = nodes[node];
            // A window itself takes the focus when none of its controls can.
            if (element.classList.contains('window') && !element.hasAttribute('tabindex'))
                element.setAttribute('tabindex', '-1');
            element.focus();
        },
        viewport: function () {
            var view = viewport();
            return [Math.round(view.left), Math.round(view.top), Math.round(view.width), Math.round(view.height)];
        },
        windowBox: function (node) {
            var win = nodes[node];
            return asShown(win, function () {
                var box = placeOf(win);
                return [Math.round(box.left), Math.round(box.top), Math.round(box.width), Math.round(box.height)];
            });
        },
        placeWindow: function (node, left, top) {
            var win = nodes[node];
            asShown(win, function () { moveTo(win, left, top); });
        },
        // Whether the player asked the system for forced colours, told now and whenever it changes.
        watchContrast: function (changed) {
            var query = window.matchMedia('(forced-colors: active)');
            query.addEventListener('change', function () { deliver(function () { changed(query.matches); }); });
            return query.matches;
        },
        ending: function (sentence, again) {
            endedSentence = sentence;
            againCaption = again;
        },
        failureSentence: function (before, after) {
            failureBefore = before;
            failureAfter = after;
        },
        catalogue: function () {
            return catalogue;
        },
        query: function () {
            return location.search.replace(/^\?/, '');
        },
        fail: fail,
        log: function (line) {
            console.warn('Vantrel: ' + line);
        },
        notice: notice,
        liveRegion: function () {
            return nodes.push(document.querySelector('.announcement')) - 1;
        },
        // What one event says is said whole: a sentence after another of the same event follows it in the
        // region, where putting it in the other's place would cut the other off before it was read.
        speak: function (node, text) {
            var region = nodes[node];
            region.textContent = region.saying ? region.textContent + ' ' + text : text;
            if (!region.saying) {
                region.saying = true;
                window.Promise.resolve().then(function () { region.saying = false; });
            }
        },
        readChoices: readChoices,
        storedText: function (at, part) {
            return at < 0 ? choices.fault : choices.entries[at][part];
        },
        keepChoice: keepChoice,
    };

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        if (window.console)
            console.error('Vantrel: this browser has no WebAssembly');
        withCatalogue(function () {
            // TRANSLATORS: the page's one line in a browser that cannot run WebAssembly.
            say(pageText('This browser cannot run Vantrel: open the page in a current browser.'));
        });
        return page;
    }
    window.addEventListener('unhandledrejection', function (event) { fail(describe(event.reason)); });
    document.fonts.addEventListener('loadingdone', fitAll);
    watchResolution();
    window.addEventListener('resize', scaleWindows);
    window.addEventListener('orientationchange', scaleWindows);
    if (window.visualViewport)
        window.visualViewport.addEventListener('resize', scaleWindows);
    coarse.addEventListener('change', scaleWindows);
    // Once the page has loaded and the game shows, its pictures and faces
    // with it, its files are kept for playing offline: the worker then finds
    // them in the browser's cache and fetches none of them again.
    if (navigator.serviceWorker && window.isSecureContext) {
        window.addEventListener('load', function () {
            // A page already kept asks at once whether there is a newer build, which then takes over.
            var kept = !!navigator.serviceWorker.controller;
            gameShown.then(function () {
                var pictures = [].map.call(document.images, function (image) {
                    return image.decode ? image.decode().catch(function () {}) : null;
                });
                return window.Promise.all(pictures.concat([document.fonts.ready]));
            }).then(function () {
                return navigator.serviceWorker.register('service-worker.js');
            }).then(function (registration) {
                if (kept)
                    return registration.update();
            }).catch(function (error) {
                console.warn('Vantrel: the offline copy: ' + describe(error));
            });
        });
    }
    function startModule() {
        var module = document.createElement('script');
        module.src = 'vantrel.js';
        module.onerror = function () { failBeforeStart('its module vantrel.js did not load'); };
        document.head.appendChild(module);
    }
    withCatalogue(startModule);
    return page;
})();
