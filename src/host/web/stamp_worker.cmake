# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPAGE_DIR=... -DTEMPLATE=.../sw.js.in -P stamp_worker.cmake: writes PAGE_DIR/sw.js
# with a digest of the files it caches in the name of its cache.
set(all "")
foreach(name index.html texts.js noctila-page.js noctila.css noctila.js noctila.wasm noctila.data
        manifest.webmanifest icon-64.png icon-128.png icon-256.png icon-512.png icon-maskable-512.png)
    file(SHA256 "${PAGE_DIR}/${name}" digest)
    string(APPEND all "${digest}")
endforeach()
string(SHA256 DIGEST "${all}")
string(SUBSTRING "${DIGEST}" 0 16 DIGEST)
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
