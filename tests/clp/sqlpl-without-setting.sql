-- Written for "db2 -td@ -vf": nothing in the file says "@".
CREATE PROCEDURE p (IN n INT)
LANGUAGE SQL
BEGIN
  DECLARE x INT;
  SET x = n;
  IF x > 0 THEN
    SET x = x - 1;
  END IF;
END@
CALL p (1)@
