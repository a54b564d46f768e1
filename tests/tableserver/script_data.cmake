# Fresh data for the dalvex scripts in DIR: the article file, a file that is
# no xBase file, and an odbc.ini naming the SQLite driver and an empty database.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${MAKE_DBF} ${DIR}/artikel.dbf RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_dbf failed")
endif()
file(WRITE ${DIR}/kaputt.dbf "keine xBase-Datei\n")
file(WRITE ${DIR}/odbc.ini
  "[kavscript]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDatabase=${DIR}/odbc.sqlite\n")
file(WRITE ${DIR}/odbcinst.ini "")
