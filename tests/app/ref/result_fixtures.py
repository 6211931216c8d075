# Writes the saved-page fixtures of ResultDlgTest.cpp, built by hand from the
# text forms: column widths 19, 17 and 10 (the widest of title and cells),
# every cell right-aligned and followed by three blanks; CSV cells between
# double quotes with an inner quote doubled; UTF-8. Run from tests/app/fixtures.
details = "Body: Mars\nCoordinate: Position\nInfo: Geocentric\napparent\nTime scale: UTC\n"
lon = "Longitude (\u00b0 ' \")"
assert len(lon) == 17
table = (" " * 15 + "Date" + "   " + lon + "   " + "Magnitude " + "   " + "\n"
         + "2026-05-17 00:00:00" + "   " + " " * 6 + "002 20 14.0" + "   " + " " * 5 + "1.5\"x" + "   " + "\n"
         + "2026-05-18 00:00:00" + "   " + " " * 6 + "123 04 05.5" + "   " + " " * 5 + "-0.25" + "   " + "\n")
page_txt = details + "\n" + table
csv = ('"Date","Longitude (\u00b0 \' "")","Magnitude ",\n'
       '"2026-05-17 00:00:00","002 20 14.0","1.5""x",\n'
       '"2026-05-18 00:00:00","123 04 05.5","-0.25",\n')
open("page.txt", "w", encoding="utf-8", newline="").write(page_txt)
open("page.csv", "w", encoding="utf-8", newline="").write(csv)
open("all.txt", "w", encoding="utf-8", newline="").write((page_txt + "\n---\n") * 2)
open("all.csv", "w", encoding="utf-8", newline="").write((csv + "\n\n") * 2)
