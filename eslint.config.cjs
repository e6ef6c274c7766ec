// ESLint's recommended checks on the page's scripts (scripts/lint). Each file
// is read as the place it runs in reads it.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

// The worker is a template the build fills in: its placeholders stand blank,
// so that it parses and every position stays where it is.
const template = {
    preprocess: text => [text.replace(/@[A-Z_]+@/g, placeholder => ' '.repeat(placeholder.length))],
    postprocess: messages => messages.flat(),
};

module.exports = [
    js.configs.recommended,
    {
        files: ['**/*.js', '**/*.mjs', '**/*.cjs'],
        linterOptions: {reportUnusedDisableDirectives: 'error'},
    },
    {
        // The page runs in old browsers too, to say that they cannot play; its
        // one top-level name is what the module's imports call. The build puts
        // the catalogues' languages in front of it (ui/web/page_texts.py).
        files: ['ui/web/page.js'],
        languageOptions: {
            ecmaVersion: 5,
            sourceType: 'script',
            globals: {...globals.browser, VantrelLanguages: 'readonly'},
        },
        rules: {'no-unused-vars': ['error', {vars: 'local'}]},
    },
    {
        // emscripten's library format: the module's imports, pasted into its
        // loader, beside emscripten's own helpers and the module's exports.
        files: ['ui/web/page_library.js'],
        languageOptions: {
            sourceType: 'script',
            globals: {
                ...globals.browser,
                mergeInto: 'readonly',
                LibraryManager: 'readonly',
                UTF8ToString: 'readonly',
                HEAPU8: 'readonly',
                HEAP32: 'readonly',
                VantrelPage: 'readonly',
                // The library's own helper ($pageWriteText), which emscripten pastes beside the imports.
                pageWriteText: 'readonly',
                _vantrel_click: 'readonly',
                _vantrel_command: 'readonly',
                _vantrel_due_click: 'readonly',
                _vantrel_key: 'readonly',
                _vantrel_fitted_size: 'readonly',
                _vantrel_contrast: 'readonly',
                _vantrel_close: 'readonly',
            },
        },
    },
    {
        files: ['ui/web/service_worker.js'],
        processor: template,
        languageOptions: {sourceType: 'script', globals: globals.serviceworker},
    },
    {
        files: ['**/*.cjs'],
        languageOptions: {sourceType: 'commonjs', globals: globals.node},
    },
];
