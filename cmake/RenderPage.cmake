# Renders a Markdown document into a stand-alone HTML page with cmark.
# cmake -DCMARK=<program> -DIN=<file.md> -DOUT=<file.html> -DTITLE=<text> -P RenderPage.cmake
# The document is ours, so its few HTML lines (anchors) are kept (--unsafe).
execute_process(COMMAND ${CMARK} --unsafe --smart ${IN}
                OUTPUT_VARIABLE body RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmark could not render ${IN}")
endif()
set(page "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${TITLE}</title>
<style>
body { font-family: sans-serif; line-height: 1.5; max-width: 42em; margin: 1em auto; padding: 0 1em; color: #1d2b36; background: #f4f8fb; }
h1, h2 { color: #1f6f9f; }
code { background: #e3edf4; padding: 0 0.2em; }
</style>
</head>
<body>
${body}</body>
</html>
")
file(WRITE ${OUT} "${page}")
