# Makes the installed user guide: the README's "User guide" section as one
# HTML page, its pictures named as they lie beside it (images/).
#
#   cmake -DREADME=FILE -DCONVERTER=cmark-gfm -DOUTPUT=FILE.html -DVERSION=V -P userguide.cmake
file(READ "${README}" text)
string(FIND "${text}" "\n## User guide\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no section 'User guide'")
endif()
math(EXPR start "${start} + 1")
string(SUBSTRING "${text}" ${start} -1 guide)
# The section ends where the next one of its level begins.
string(FIND "${guide}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${guide}" 0 ${end} guide)
endif()
string(REPLACE "](docs/images/" "](images/" guide "${guide}")
file(WRITE "${OUTPUT}.md" "${guide}\n")
execute_process(COMMAND "${CONVERTER}" -e table --to html "${OUTPUT}.md"
                OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CONVERTER} could not convert the user guide")
endif()
file(WRITE "${OUTPUT}" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Plotter and Duel ${VERSION}: user guide</title>
<style>
body { max-width: 50em; margin: 0 auto; padding: 1em 1.5em 3em; font: 16px/1.45 sans-serif; }
table { border-collapse: collapse; margin: 0.5em 0; }
td, th { border: 1px solid #b0b0b0; padding: 0.2em 0.6em; text-align: left; vertical-align: top; }
img { max-width: 100%; image-rendering: pixelated; }
code, pre { background: #f0f0f0; }
pre { padding: 0.6em; overflow-x: auto; }
</style>
</head>
<body>
<h1>Plotter and Duel ${VERSION}</h1>
${body}</body>
</html>
")
