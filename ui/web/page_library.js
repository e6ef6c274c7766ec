// The module's imports: each turns the module's UTF-8 texts into strings and
// hands over to the page (page.js), which owns the document.
mergeInto(LibraryManager.library, {
    // A text into the module's memory: its length in UTF-8 bytes, and as much of it as fits in `capacity` with a
    // terminating zero when `buffer` is not null.
    $pageWriteText: function (text, buffer, capacity) {
        var bytes = new TextEncoder().encode(text);
        if (buffer) {
            var length = Math.min(bytes.length, capacity - 1);
            HEAPU8.set(bytes.subarray(0, length), buffer);
            HEAPU8[buffer + length] = 0;
        }
        return bytes.length;
    },
    page_create: function (parent, tag, tagLength, before) {
        return VantrelPage.create(parent, UTF8ToString(tag, tagLength), before);
    },
    page_set_text: function (node, text, length) {
        VantrelPage.setText(node, UTF8ToString(text, length));
    },
    page_set_attribute: function (node, name, nameLength, value, valueLength) {
        VantrelPage.setAttribute(node, UTF8ToString(name, nameLength), UTF8ToString(value, valueLength));
    },
    page_set_style: function (node, name, nameLength, value, valueLength) {
        VantrelPage.setStyle(node, UTF8ToString(name, nameLength), UTF8ToString(value, valueLength));
    },
    page_set_hidden: function (node, on) {
        VantrelPage.setHidden(node, on !== 0);
    },
    page_set_disabled: function (node, on) {
        VantrelPage.setDisabled(node, on !== 0);
    },
    page_listen: function (node, form, id, index) {
        VantrelPage.listen(node, function () { _vantrel_click(form, id, index); });
    },
    page_listen_command: function (node, form, id) {
        VantrelPage.listen(node, function () { _vantrel_command(form, id); });
    },
    page_attach_menu_bar: function (node) {
        VantrelPage.menuBar(node);
    },
    page_attach_tool_window: function (node, form) {
        VantrelPage.toolWindow(node, function () { _vantrel_close(form); });
    },
    page_attach_fit_text: function (node) {
        VantrelPage.fitText(node);
    },
    page_print: function (canvas, text, length, top, lineHeight, maxWidth) {
        VantrelPage.print(canvas, UTF8ToString(text, length), top, lineHeight, maxWidth);
    },
    page_set_text_fit: function () {
        VantrelPage.textFit(function (designed) { return _vantrel_fitted_size(designed); });
    },
    page_text_fits: function (size) {
        return VantrelPage.textFits(size) ? 1 : 0;
    },
    page_set_language: function (tag, length) {
        VantrelPage.setLanguage(UTF8ToString(tag, length));
    },
    page_set_title: function (text, length) {
        VantrelPage.setTitle(UTF8ToString(text, length));
    },
    page_click_after: function (form, id, delay) {
        VantrelPage.clickAfter(form + ':' + id, delay, function () { _vantrel_due_click(form, id); });
    },
    page_bind_key: function (window, keys, length, form, binding) {
        VantrelPage.bindKey(window, UTF8ToString(keys, length), function () { _vantrel_key(form, binding); });
    },
    page_has_focus: function (node) {
        return VantrelPage.hasFocus(node) ? 1 : 0;
    },
    page_focus: function (node) {
        VantrelPage.focus(node);
    },
    page_viewport: function (box) {
        HEAP32.set(VantrelPage.viewport(), box >> 2);
    },
    page_window_box: function (window, box) {
        HEAP32.set(VantrelPage.windowBox(window), box >> 2);
    },
    page_place_window: function (window, left, top) {
        VantrelPage.placeWindow(window, left, top);
    },
    page_watch_contrast: function () {
        return VantrelPage.watchContrast(function (on) { _vantrel_contrast(on ? 1 : 0); }) ? 1 : 0;
    },
    page_set_ending: function (sentence, sentenceLength, again, againLength) {
        VantrelPage.ending(UTF8ToString(sentence, sentenceLength), UTF8ToString(again, againLength));
    },
    page_set_failure_sentence: function (before, beforeLength, after, afterLength) {
        VantrelPage.failureSentence(UTF8ToString(before, beforeLength), UTF8ToString(after, afterLength));
    },
    page_query__deps: ['$pageWriteText'],
    page_query: function (buffer, capacity) {
        return pageWriteText(VantrelPage.query(), buffer, capacity);
    },
    page_catalogue__deps: ['$pageWriteText'],
    page_catalogue: function (buffer, capacity) {
        return pageWriteText(VantrelPage.catalogue(), buffer, capacity);
    },
    page_live_region: function () {
        return VantrelPage.liveRegion();
    },
    page_speak: function (node, text, length) {
        VantrelPage.speak(node, UTF8ToString(text, length));
    },
    page_store_read: function () {
        return VantrelPage.readChoices();
    },
    page_store_text__deps: ['$pageWriteText'],
    page_store_text: function (at, part, buffer, capacity) {
        return pageWriteText(VantrelPage.storedText(at, part), buffer, capacity);
    },
    page_store_keep: function (name, nameLength, text, textLength) {
        return VantrelPage.keepChoice(UTF8ToString(name, nameLength), UTF8ToString(text, textLength)) ? 1 : 0;
    },
    page_end: function () {
        VantrelPage.end();
    },
    page_fail: function (text, length) {
        VantrelPage.fail(UTF8ToString(text, length));
    },
    page_log: function (text, length) {
        VantrelPage.log(UTF8ToString(text, length));
    },
    page_notice: function (text, length, dismiss, dismissLength) {
        VantrelPage.notice(UTF8ToString(text, length), UTF8ToString(dismiss, dismissLength));
    },
});
