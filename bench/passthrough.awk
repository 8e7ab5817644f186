# The quickest script a user would write instead of a replay: the colour line
# first, then every line of the host's file as text, without the records that
# start with "h" (the host's context) or "lc" (colours).
#   mawk -f bench/passthrough.awk JWC_TEMP.TXT > answer
BEGIN { print "lc5\r" }
/^h/ || /^lc/ { next }
{ print }
