XQUERY for $c in db2-fn:xmlcolumn('C.INFO')/c[a/@country="X"] return $c/name @
COMMIT @
